// Handler equality and combined-handler semantics the event bus relies on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

// Handlers write into a log they share but do not own, so the order of calls across listeners can
// be read from it: listener "a" called with 1 adds "a.A1".
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnA(int v) { log->push_back(name + ".A" + std::to_string(v)); }
    // Same body as OnA: must still be a different handler (no identical-code folding).
    void OnB(int v) { log->push_back(name + ".A" + std::to_string(v)); }
};

// A free function has no target object to count in, so the count is global and a test must reset
// it before use.
int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }

using IntEvent = Event<void(int)>;
using IntDelegate = Delegate<void(int)>;

TEST(DelegateTest, EqualWhenSameTargetAndMethod) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    EXPECT_EQ(IntDelegate::Bind<&Listener::OnA>(&a), IntDelegate::Bind<&Listener::OnA>(&a));
    EXPECT_NE(IntDelegate::Bind<&Listener::OnA>(&a), IntDelegate::Bind<&Listener::OnA>(&b));
    EXPECT_NE(IntDelegate::Bind<&Listener::OnA>(&a), IntDelegate::Bind<&Listener::OnB>(&a));
    EXPECT_EQ(IntDelegate::Bind<&FreeHandler>(), IntDelegate::Bind<&FreeHandler>());
    // A lambda handler equals its copies only. Another lambda with the same text is a different
    // handler, so removing one later needs a kept copy.
    IntDelegate lambda = [](int) {};
    IntDelegate copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, IntDelegate([](int) {}));
    EXPECT_FALSE(IntDelegate());
}

TEST(EventTest, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    IntEvent event;
    event += IntDelegate::Bind<&Listener::OnA>(&a);
    event += IntDelegate::Bind<&Listener::OnA>(&b);
    event += IntDelegate::Bind<&Listener::OnA>(&a);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.A1", "b.A1", "a.A1"}));
    log.clear();
    // The list was a, b, a. Taking the last "a" leaves a, b; taking the first would leave b, a,
    // and the log below would show it.
    event -= IntDelegate::Bind<&Listener::OnA>(&a);  // rebuilt handler removes the last "a"
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.A2", "b.A2"}));
    event -= IntDelegate::Bind<&Listener::OnB>(&a);  // never added: nothing changes
    EXPECT_EQ(event.size(), 2u);
    event -= IntDelegate::Bind<&Listener::OnA>(&a);
    event -= IntDelegate::Bind<&Listener::OnA>(&b);
    EXPECT_TRUE(event.empty());
    // Invoking an event with no handlers does nothing, so the log keeps its two entries.
    event.Invoke(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST(EventTest, InvokeCallsTheHandlersAsTheyStoodWhenItBegan) {
    IntEvent event;
    std::vector<std::string> log;
    IntDelegate second = [&](int) { log.push_back("second"); };
    // This handler changes the event while it is being invoked. The removed "second" still runs in
    // this call, and the added one does not.
    IntDelegate first = [&](int) {
        log.push_back("first");
        event -= second;
        event += [&](int) { log.push_back("added"); };
    };
    event += first;
    event += second;
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(EventTest, AThrowingHandlerEndsTheCallAndPropagates) {
    IntEvent event;
    int after = 0;
    event += [](int) { throw std::runtime_error("handler failed"); };
    event += [&](int) { ++after; };
    EXPECT_THROW(event.Invoke(0), std::runtime_error);
    // The counting handler comes after the throwing one and is never reached.
    EXPECT_EQ(after, 0);
    freeCalls = 0;
    IntEvent free;
    free += IntDelegate::Bind<&FreeHandler>();
    free.Invoke(0);
    EXPECT_EQ(freeCalls, 1);
}

}  // namespace
