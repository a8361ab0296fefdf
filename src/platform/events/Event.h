#pragma once
// A multicast event: a list of handlers called in subscription order.
//
// Rules while raising (a handler may subscribe or unsubscribe anything, itself included):
//  - a handler added during a raise is first called by the next raise;
//  - a handler removed during a raise is not called by the rest of that raise;
//  - raising with no handlers does nothing.
// Handlers are identified by (object, member function) when subscribed that way, or by the id
// that Subscribe returns. Subscribing the same handler twice adds it twice; unsubscribing
// removes its latest subscription, like a multicast delegate.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), Key{}); }

    template <typename T>
    SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, MakeKey(object, method));
    }

    template <typename T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const Key key = MakeKey(object, method);
        for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
            if (it->alive && it->key.object != nullptr && it->key == key) {
                Remove(*it);
                return;
            }
        }
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& entry : mEntries) {
            if (entry.alive && entry.id == id) {
                Remove(entry);
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (mAliveCount == 0) return;
        ++mRaiseDepth;
        // Only entries present when the raise began; new ones land past this count.
        const std::size_t count = mEntries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!mEntries[i].alive) continue;
            Handler handler = mEntries[i].handler;  // copy: the list may grow while it runs
            handler(args...);
        }
        if (--mRaiseDepth == 0) Compact();
    }

    std::size_t Count() const { return mAliveCount; }
    bool HasSubscribers() const { return mAliveCount > 0; }
    void Clear() {
        for (auto& entry : mEntries) entry.alive = false;
        mAliveCount = 0;
        if (mRaiseDepth == 0) Compact();
    }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 32> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SubscriptionId id;
        Handler handler;
        Key key;
        bool alive;
    };

    template <typename T, typename M>
    static Key MakeKey(T* object, M method) {
        static_assert(sizeof(M) <= 32, "member function pointer too large for an event key");
        Key key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    SubscriptionId Add(Handler handler, Key key) {
        const SubscriptionId id = ++mNextId;
        mEntries.push_back(Entry{id, std::move(handler), key, true});
        ++mAliveCount;
        return id;
    }

    void Remove(Entry& entry) {
        entry.alive = false;
        --mAliveCount;
        if (mRaiseDepth == 0) Compact();
    }

    void Compact() {
        std::erase_if(mEntries, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> mEntries;
    std::size_t mAliveCount = 0;
    int mRaiseDepth = 0;
    SubscriptionId mNextId = 0;
};

}  // namespace platform
