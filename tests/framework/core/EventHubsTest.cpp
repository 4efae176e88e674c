/*
 * Checks an event hub that finds handlers by an enumeration value together with the exact argument
 * types of the call. Tests add delegates, invoke a key and compare the shared log, in which each
 * handler leaves a tagged entry, so both the choice of handlers and their order show. Handlers run
 * in the order they were added. Removal matches key, signature, object and method, and a key is
 * gone once its last handler is. The later tests change the hub or throw from inside a running
 * dispatch.
 */
#include "framework/core/EventHubs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessAppTest.h"

namespace {

using rkFW::EventHubs;
using Log = std::vector<std::string>;

enum class Door { Open = 1, Close = 2 };
enum class Bell { Ring = 1 };
// Unscoped, so its values convert to int by themselves. LampOn, Door::Open and Bell::Ring all
// equal 1, and the hub has to tell them apart by type.
enum Lamp { LampOn = 1 };

// The log is held by pointer, so several recorders can write to one log and their entries keep the
// order of the calls.
struct HubRecorder {
    Log* log;
    void None() { log->push_back("none"); }
    void Int(int value) { log->push_back("int:" + std::to_string(value)); }
    void Text(std::string value) { log->push_back("text:" + value); }
    void IntAgain(int value) { log->push_back("again:" + std::to_string(value)); }
    void Eight(int a, long b, char c, std::string d, double e, bool f, unsigned g, const char* h) {
        log->push_back(std::to_string(a) + std::to_string(b) + c + d + std::to_string(static_cast<int>(e)) +
                       (f ? "T" : "F") + std::to_string(g) + h);
    }
    // Logs before it throws, so a test can see that the handler was reached.
    void Fail(int) {
        log->push_back("fail");
        throw std::runtime_error("handler failed");
    }
};

using NoArgs = engine::Delegate<void()>;
using OneInt = engine::Delegate<void(int)>;
using OneText = engine::Delegate<void(std::string)>;

// Each test's application brings hubs of their own.
class EventHubsTest : public HeadlessAppTest {
protected:

    // Builds a new delegate on each call. Removal works with such a fresh one because delegates
    // are matched by object and method, not by identity.
    OneInt IntOf(HubRecorder& r) { return OneInt::Bind<&HubRecorder::Int>(&r); }
    OneText TextOf(HubRecorder& r) { return OneText::Bind<&HubRecorder::Text>(&r); }

    EventHubs& hubs = EventHubs::Instance();
    Log log;
    HubRecorder recorder{&log};
};

TEST_F(EventHubsTest, HandlersOfDifferentSignaturesUnderOneKeyAreKeptApart) {
    hubs.AddEvent(Door::Open, IntOf(recorder));
    hubs.AddEvent(Door::Open, TextOf(recorder));

    hubs.Invoke(Door::Open, 5);
    EXPECT_EQ(log, (Log{"int:5"}));

    log.clear();
    // The type is given explicitly, because the literal would be deduced as const char* and miss
    // the handler that takes a std::string.
    hubs.Invoke<std::string>(Door::Open, "hinge");
    EXPECT_EQ(log, (Log{"text:hinge"}));

    log.clear();
    hubs.RemoveEvent(Door::Open, IntOf(recorder));
    // The key stays as long as handlers of another signature remain under it.
    EXPECT_TRUE(hubs.HasEvent(Door::Open));
    hubs.Invoke(Door::Open, 6);
    hubs.Invoke<std::string>(Door::Open, "still here");
    EXPECT_EQ(log, (Log{"text:still here"}));

    hubs.RemoveEvent(Door::Open, TextOf(recorder));
    EXPECT_FALSE(hubs.HasEvent(Door::Open));
}

TEST_F(EventHubsTest, EqualNumbersOfDifferentEnumerationsAreDifferentKeys) {
    HubRecorder bell{&log};
    HubRecorder lamp{&log};
    hubs.AddEvent(Door::Open, OneInt::Bind<&HubRecorder::Int>(&recorder));
    hubs.AddEvent(Bell::Ring, OneInt::Bind<&HubRecorder::IntAgain>(&bell));

    hubs.Invoke(Door::Open, 1);
    hubs.Invoke(Bell::Ring, 2);
    // Nothing is registered for LampOn yet, so the call leaves no entry even though Door and Bell
    // have handlers under the same number.
    hubs.Invoke(LampOn, 3);
    EXPECT_EQ(log, (Log{"int:1", "again:2"}));

    hubs.AddEvent(LampOn, OneInt::Bind<&HubRecorder::Int>(&lamp));
    hubs.RemoveEvent(Bell::Ring, OneInt::Bind<&HubRecorder::Int>(&recorder));  // registered under Door only
    log.clear();
    hubs.Invoke(Bell::Ring, 4);
    hubs.Invoke(LampOn, 5);
    EXPECT_EQ(log, (Log{"again:4", "int:5"}));
}

TEST_F(EventHubsTest, InvokingWithArgumentTypesThatNoHandlerTakesDoesNothing) {
    hubs.AddEvent(Door::Open, IntOf(recorder));

    hubs.Invoke(Door::Open);
    // No conversion is tried: long, unsigned, double and even const int& each count as a signature
    // other than int.
    hubs.Invoke(Door::Open, 5L);
    hubs.Invoke(Door::Open, 5u);
    hubs.Invoke(Door::Open, 5.0);
    hubs.Invoke(Door::Open, 5, 6);
    hubs.Invoke<const int&>(Door::Open, 5);
    hubs.Invoke(Door::Close, 5);
    EXPECT_TRUE(log.empty());

    hubs.Invoke(Door::Open, 5);
    EXPECT_EQ(log, (Log{"int:5"}));
}

TEST_F(EventHubsTest, ZeroAndEightArgumentHandlersReceiveTheirArguments) {
    hubs.AddEvent(Door::Open, NoArgs::Bind<&HubRecorder::None>(&recorder));
    hubs.AddEvent(Door::Open,
                  engine::Delegate<void(int, long, char, std::string, double, bool, unsigned, const char*)>::Bind<
                      &HubRecorder::Eight>(&recorder));

    hubs.Invoke(Door::Open);
    hubs.Invoke<int, long, char, std::string, double, bool, unsigned, const char*>(Door::Open, 1, 2, 'c', "d", 5.0,
                                                                                   true, 7u, "h");

    // The eight arguments are joined in order, with 5.0 cut to 5 and true written as T.
    EXPECT_EQ(log, (Log{"none", "12cd5T7h"}));
}

TEST_F(EventHubsTest, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    hubs.AddEvent(Door::Open, IntOf(recorder));
    hubs.AddEvent(Door::Open, OneInt::Bind<&HubRecorder::IntAgain>(&recorder));
    hubs.AddEvent(Door::Open, IntOf(recorder));

    hubs.Invoke(Door::Open, 1);
    EXPECT_EQ(log, (Log{"int:1", "again:1", "int:1"}));

    log.clear();
    hubs.RemoveEvent(Door::Open, IntOf(recorder));
    hubs.Invoke(Door::Open, 2);
    // Taking out the first occurrence instead would have left "again:2" before "int:2".
    EXPECT_EQ(log, (Log{"int:2", "again:2"}));
}

TEST_F(EventHubsTest, RemovingWhatWasNeverAddedChangesNothing) {
    HubRecorder stranger{&log};
    hubs.RemoveEvent(Door::Open, IntOf(recorder));
    hubs.AddEvent(Door::Open, IntOf(recorder));

    // Each of the three calls differs from the registered handler in one respect: the object, the
    // signature, then the key.
    hubs.RemoveEvent(Door::Open, IntOf(stranger));
    hubs.RemoveEvent(Door::Open, TextOf(recorder));
    hubs.RemoveEvent(Door::Close, IntOf(recorder));

    hubs.Invoke(Door::Open, 3);
    EXPECT_EQ(log, (Log{"int:3"}));
}

// A handler that unregisters itself while the hub is still dispatching to it.
struct SelfRemover {
    EventHubs* hubs;
    Log* log;
    void Run(int value) {
        log->push_back("self:" + std::to_string(value));
        hubs->RemoveEvent(Door::Open, engine::Delegate<void(int)>::Bind<&SelfRemover::Run>(this));
    }
};

TEST_F(EventHubsTest, HandlerRemovingTheLastOfItsSignatureDuringADispatchDropsTheKeySafely) {
    SelfRemover self{&hubs, &log};
    hubs.AddEvent(Door::Open, OneInt::Bind<&SelfRemover::Run>(&self));

    // The handler list becomes empty while Invoke is still working through it, so the hub must not
    // destroy what it is iterating over.
    hubs.Invoke(Door::Open, 1);
    EXPECT_EQ(log, (Log{"self:1"}));
    EXPECT_FALSE(hubs.HasEvent(Door::Open));
}

TEST_F(EventHubsTest, HandlerRemovingItselfLetsTheRestOfTheDispatchRunAndIsGoneNextTime) {
    SelfRemover self{&hubs, &log};
    hubs.AddEvent(Door::Open, OneInt::Bind<&SelfRemover::Run>(&self));
    hubs.AddEvent(Door::Open, IntOf(recorder));

    hubs.Invoke(Door::Open, 2);
    // Removing the first entry must not shift the second out of the running dispatch, or "int:2"
    // would be skipped.
    EXPECT_EQ(log, (Log{"self:2", "int:2"}));

    log.clear();
    hubs.Invoke(Door::Open, 3);
    EXPECT_EQ(log, (Log{"int:3"}));
}

TEST_F(EventHubsTest, FailingHandlerEndsTheDispatchAndReachesTheCaller) {
    hubs.AddEvent(Door::Open, OneInt::Bind<&HubRecorder::Fail>(&recorder));
    hubs.AddEvent(Door::Open, IntOf(recorder));

    EXPECT_THROW(hubs.Invoke(Door::Open, 1), std::runtime_error);
    // The second handler is not reached, because the hub lets the exception pass straight through
    // to the caller.
    EXPECT_EQ(log, (Log{"fail"}));
}

}  // namespace
