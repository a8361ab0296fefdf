/*
 * Fixes the order and timing rules of Event: handlers run in the order they subscribed, and they
 * may change the subscriptions while a raise is under way. Handlers write to a shared log that is
 * compared whole, so a wrong order, a missing call and an extra call all show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Event.h"

using platform::Event;

namespace {

// Holds a plain pointer to the test's log, which must outlive it. The pair of object and method
// identifies the handler when unsubscribing.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnRaised(int value) { log->push_back(name + ":" + std::to_string(value)); }
};

TEST(EventTest, HandlersRunInSubscriptionOrder) {
    std::vector<std::string> log;
    Event<int> event;
    Listener a{&log, "a"}, b{&log, "b"};
    // b goes in before a, so a list sorted by name would fail.
    event.Subscribe(&b, &Listener::OnRaised);
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe([&](int v) { log.push_back("lambda:" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "lambda:7"}));
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
    Event<> event;
    EXPECT_NO_THROW(event.Raise());
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, UnsubscribeByHandlerRemovesOnlyThatHandler) {
    std::vector<std::string> log;
    Event<int> event;
    Listener a{&log, "a"}, b{&log, "b"};
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe(&b, &Listener::OnRaised);
    event.Unsubscribe(&a, &Listener::OnRaised);
    event.Unsubscribe(&a, &Listener::OnRaised);  // not subscribed any more: ignored
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));
}

TEST(EventTest, UnsubscribingWhileRaisingSkipsTheRemovedAndDefersTheAdded) {
    std::vector<std::string> log;
    Event<> event;
    // Captured by reference and filled in after the first handler is subscribed; the handler reads
    // it only when the event is raised.
    platform::SubscriptionId second = 0;
    event.Subscribe([&] {
        log.push_back("first");
        event.Unsubscribe(second);                            // removes one not yet called
        event.Subscribe([&] { log.push_back("added"); });     // first called next raise
    });
    second = event.Subscribe([&] { log.push_back("second"); });
    platform::SubscriptionId self = 0;
    self = event.Subscribe([&] {
        log.push_back("third");
        event.Unsubscribe(self);  // removing itself mid-raise
    });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    // The first handler runs again and adds one more "added", which has to wait for a third raise.
    // Only the one from the first raise is called now, and "third" has removed itself.
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
