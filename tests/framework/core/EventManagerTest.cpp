/*
 * Checks the event bus, which carries payload-free events and typed events under the same names.
 * Payload-free handlers may be registered more than once, and a dispatch works through the list as
 * it stood at the start, so handlers may add or remove entries meanwhile. Typed events go through
 * the EventListener singleton of their payload type, which ignores duplicates and which tests also
 * reach directly. The bus touches such a listener only after a registration of that type has gone
 * through the bus itself, and Clear() replaces it.
 */
#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessAppTest.h"
#include "framework/core/EventListener.h"

namespace {

using rkFW::EventListener;
using rkFW::EventManager;
using Handler = EventManager::Handler;
using IntHandler = engine::Delegate<void(int)>;
using TextHandler = engine::Delegate<void(std::string)>;
using Log = std::vector<std::string>;

// Each test's application brings a bus and listeners of its own.
class EventManagerTest : public HeadlessAppTest {
protected:
    // The log pointer and the heap allocation keep handlers valid while more recorders are added:
    // neither the log nor an existing recorder changes its address during a test.
    EventRecorder& Recorder(const std::string& name) {
        recorders.push_back(std::make_unique<EventRecorder>(EventRecorder{&log, name, {}}));
        return *recorders.back();
    }
    static Handler RecordOf(EventRecorder& recorder) { return Handler::Bind<&EventRecorder::Record>(&recorder); }
    // The handler's type selects the channel: this one goes to the int listener, while the
    // payload-free Handler stays in the bus's own list.
    static IntHandler RecordIntOf(EventRecorder& recorder) { return IntHandler::Bind<&EventRecorder::RecordInt>(&recorder); }

    EventManager& bus = EventManager::Instance();
    Log log;
    std::vector<std::unique_ptr<EventRecorder>> recorders;
};

TEST_F(EventManagerTest, InvokingANameNobodyRegisteredOrWhoseOnlyHandlerWasRemovedDoesNothing) {
    EventRecorder& a = Recorder("A");
    bus.InvokeEvent("Nobody");
    bus.RemoveEvent("Nobody", RecordOf(a));

    // After this pair the name is known but has no handlers left, a different state from "Nobody",
    // which was never registered.
    bus.RegisterEvent("Once", RecordOf(a));
    bus.RemoveEvent("Once", RecordOf(a));
    bus.InvokeEvent("Once");

    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, HandlersRunInRegistrationOrderAndDuplicatesRunTwice) {
    EventRecorder& a = Recorder("A");
    EventRecorder& b = Recorder("B");
    bus.RegisterEvent("Level", RecordOf(a));
    bus.RegisterEvent("Level", RecordOf(b));
    bus.RegisterEvent("Level", RecordOf(a));

    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"A", "B", "A"}));

    log.clear();
    bus.RemoveEvent("Level", RecordOf(a));  // the last occurrence goes
    // The list was A, B, A. Dropping the last A leaves A, B; dropping the first one would have
    // given B, A.
    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"A", "B"}));
}

TEST_F(EventManagerTest, NewlyBuiltEqualHandlerRemovesTheRegisteredOne) {
    EventRecorder& a = Recorder("A");
    EventRecorder& other = Recorder("A");  // same method, other target: not equal
    bus.RegisterEvent("Level", Handler::Bind<&EventRecorder::Record>(&a));

    // Neither removal may match: this one has the right method on another recorder, the next one
    // the right recorder with another method. One entry from A afterwards proves that the
    // registered handler survived both.
    bus.RemoveEvent("Level", Handler::Bind<&EventRecorder::Record>(&other));
    bus.RemoveEvent("Level", Handler::Bind<&EventRecorder::Act>(&a));
    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"A"}));

    log.clear();
    bus.RemoveEvent("Level", Handler::Bind<&EventRecorder::Record>(&a));
    bus.InvokeEvent("Level");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, HandlerRemovingItselfLetsTheRestOfTheDispatchRunAndIsGoneNextTime) {
    EventRecorder& self = Recorder("Self");
    EventRecorder& later = Recorder("Later");
    self.action = [&] { bus.RemoveEvent("Level", Handler::Bind<&EventRecorder::Act>(&self)); };
    bus.RegisterEvent("Level", Handler::Bind<&EventRecorder::Act>(&self));
    bus.RegisterEvent("Level", RecordOf(later));

    // Self's removal would shift Later into the position just visited. Walking the live list by
    // index would then skip Later, so its entry shows that the dispatch is not disturbed.
    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"Self", "Later"}));

    log.clear();
    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"Later"}));
}

TEST_F(EventManagerTest, HandlerRegisteredDuringADispatchRunsFromTheNextOne) {
    EventRecorder& adder = Recorder("Adder");
    EventRecorder& added = Recorder("Added");
    // Adds to the list being dispatched and also introduces a new name, so both the current list
    // and the collection of names change in mid-dispatch.
    adder.action = [&] {
        bus.RegisterEvent("Level", RecordOf(added));
        bus.RegisterEvent("Fresh name", RecordOf(added));
    };
    bus.RegisterEvent("Level", Handler::Bind<&EventRecorder::Act>(&adder));

    bus.InvokeEvent("Level");
    EXPECT_EQ(log, (Log{"Adder"}));

    log.clear();
    // Without this reset the next dispatch would register Added again, and since duplicates are
    // kept, later dispatches would run it twice. Act() skips an empty action and still logs the
    // name.
    adder.action = nullptr;
    bus.InvokeEvent("Level");
    bus.InvokeEvent("Fresh name");
    // "Level" yields Adder and Added, and "Fresh name" yields the second Added.
    EXPECT_EQ(log, (Log{"Adder", "Added", "Added"}));
}

TEST_F(EventManagerTest, FailingHandlerEndsTheDispatchAndReachesTheCaller) {
    EventRecorder& first = Recorder("First");
    EventRecorder& failing = Recorder("Failing");
    EventRecorder& last = Recorder("Last");
    bus.RegisterEvent("Level", RecordOf(first));
    bus.RegisterEvent("Level", Handler::Bind<&EventRecorder::Fail>(&failing));
    bus.RegisterEvent("Level", RecordOf(last));

    // First has run and Failing logs before it throws; Last is never reached.
    EXPECT_THROW(bus.InvokeEvent("Level"), std::runtime_error);
    EXPECT_EQ(log, (Log{"First", "Failing"}));
}

TEST_F(EventManagerTest, FailingTypedHandlerEndsTheDispatchAndReachesTheCaller) {
    EventRecorder& failing = Recorder("Failing");
    EventRecorder& last = Recorder("Last");
    bus.RegisterEvent("Score", IntHandler::Bind<&EventRecorder::FailInt>(&failing));
    bus.RegisterEvent("Score", RecordIntOf(last));

    // The exception passes through both the int listener and the bus without being swallowed or
    // replaced.
    EXPECT_THROW(bus.InvokeEvent("Score", 1), std::runtime_error);
    EXPECT_EQ(log, (Log{"Failing:1"}));
}

TEST_F(EventManagerTest, TypedChannelsAreKeptApartByPayloadType) {
    EventRecorder& numbers = Recorder("Number");
    EventRecorder& texts = Recorder("Text");
    bus.RegisterEvent("Score", RecordIntOf(numbers));
    bus.RegisterEvent("Score", TextHandler::Bind<&EventRecorder::RecordText>(&texts));

    bus.InvokeEvent("Score", 5);
    // The type is spelled out because a string literal alone would not be deduced as std::string,
    // and the call has to reach the channel TextHandler was registered on.
    bus.InvokeEvent<std::string>("Score", "five");
    bus.InvokeEvent("Score");  // payload-free: a separate event

    EXPECT_EQ(log, (Log{"Number:5", "Text:five"}));
}

TEST_F(EventManagerTest, TypedCallsDoNothingForATypeNeverRegisteredThroughTheBus) {
    EventRecorder& direct = Recorder("Direct");
    // Registers behind the bus's back, so the bus has not yet seen a registration with an int
    // payload.
    EventListener<int>::Instance().RegisterEvent("Score", RecordIntOf(direct));

    bus.InvokeEvent("Score", 1);
    bus.RemoveEvent("Score", RecordIntOf(direct));
    EXPECT_TRUE(log.empty());

    // Asking the listener directly proves that the handler is still there: the bus ignored both
    // the dispatch and the removal.
    EventListener<int>::Instance().InvokeEvent("Score", 2);
    EXPECT_EQ(log, (Log{"Direct:2"})) << "the bus's RemoveEvent<int> must not have reached the listener";
}

TEST_F(EventManagerTest, ClearDropsTypedHandlersAndKeepsPayloadFreeOnes) {
    EventRecorder& typed = Recorder("Typed");
    EventRecorder& plain = Recorder("Plain");
    bus.RegisterEvent("Score", RecordIntOf(typed));
    bus.RegisterEvent("Level", RecordOf(plain));
    // Taken before Clear() so that the address can be compared with that of the instance handed
    // out afterwards.
    EventListener<int>& before = EventListener<int>::Instance();

    bus.Clear();
    bus.InvokeEvent("Score", 1);
    // Going past the bus shows that the new listener is itself empty, not merely out of the bus's
    // reach.
    EventListener<int>::Instance().InvokeEvent("Score", 2);
    bus.InvokeEvent("Level");

    EXPECT_EQ(log, (Log{"Plain"}));
    EXPECT_NE(&EventListener<int>::Instance(), &before);

    log.clear();
    // Typed registration must work again after Clear(), now on the new listener.
    bus.RegisterEvent("Score", RecordIntOf(typed));
    bus.InvokeEvent("Score", 3);
    EXPECT_EQ(log, (Log{"Typed:3"}));
}

TEST_F(EventManagerTest, TypedRegistrationIsIgnoredTheSecondTime) {
    EventRecorder& typed = Recorder("Typed");
    bus.RegisterEvent("Score", RecordIntOf(typed));
    bus.RegisterEvent("Score", RecordIntOf(typed));

    bus.InvokeEvent("Score", 4);
    EXPECT_EQ(log, (Log{"Typed:4"}));

    log.clear();
    // One removal is enough after two registrations, because the second was never stored. The
    // payload-free list would still hold one entry here.
    bus.RemoveEvent("Score", RecordIntOf(typed));
    bus.InvokeEvent("Score", 5);
    EXPECT_TRUE(log.empty());
}

}  // namespace
