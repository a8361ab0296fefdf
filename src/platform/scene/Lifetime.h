#pragma once
// Weak references to engine objects.
//
// Every scene object and component owns a Lifetime; tweens, routines and delayed calls keep a
// WeakLife of their target or owner and check it before touching it, so they end quietly once the
// target is gone instead of touching freed memory.
#include <memory>

namespace platform {

using WeakLife = std::weak_ptr<const void>;

class Lifetime {
public:
    Lifetime() : mToken(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}  // a copy is a new object with a life of its own
    Lifetime& operator=(const Lifetime&) { return *this; }

    WeakLife Watch() const { return mToken; }
    // Ends the life early (the object is being destroyed); watchers see it at once.
    void End() { mToken.reset(); }
    bool Alive() const { return mToken != nullptr; }

private:
    std::shared_ptr<const void> mToken;
};

}  // namespace platform
