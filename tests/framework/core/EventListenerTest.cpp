/*
 * Drives the int listener through registration, removal, dispatch and disposal, and judges the
 * outcome by one shared log to which handlers append "name:value". Recorders supply the handlers,
 * so the order and number of log entries show who ran. A dispatch calls handlers in registration
 * order; if one of them really changes the dispatched list, std::logic_error follows as soon as
 * that handler returns. Disposing is treated differently: a running dispatch completes, and the
 * listener is empty afterwards.
 */
#include "framework/core/EventListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessAppTest.h"

namespace {

using Listener = rkFW::EventListener<int>;
using IntHandler = Listener::Handler;
using Log = std::vector<std::string>;

// Each test's application brings a listener of its own.
class EventListenerTest : public HeadlessAppTest {
protected:

    // Handlers hold the recorder's address and tests keep the returned reference, so each recorder
    // gets its own heap object. Stored by value, the recorders would move when a later call makes
    // the vector grow.
    EventRecorder& Recorder(const std::string& name) {
        recorders.push_back(std::make_unique<EventRecorder>(EventRecorder{&log, name, {}}));
        return *recorders.back();
    }
    // Builds a new handler on every call. Removal still works with it because handlers for the
    // same recorder and method compare equal.
    static IntHandler RecordOf(EventRecorder& recorder) { return IntHandler::Bind<&EventRecorder::RecordInt>(&recorder); }
    static IntHandler ActOf(EventRecorder& recorder) { return IntHandler::Bind<&EventRecorder::ActInt>(&recorder); }

    // The base class, and with it the application, is constructed before this member asks for the
    // instance. The reference is bound once, so after Dispose() it still names the old listener,
    // not the new one.
    Listener& listener = Listener::Instance();
    Log log;
    std::vector<std::unique_ptr<EventRecorder>> recorders;
};

TEST_F(EventListenerTest, SecondRegistrationOfAnEqualHandlerIsIgnored) {
    EventRecorder& a = Recorder("A");
    EventRecorder& b = Recorder("B");
    listener.RegisterEvent("Score", RecordOf(a));
    listener.RegisterEvent("Score", RecordOf(b));
    listener.RegisterEvent("Score", RecordOf(a));

    // The third registration neither adds a second entry for A nor moves A behind B, so the log is
    // A:1, B:1 and not A:1, B:1, A:1.
    listener.InvokeEvent("Score", 1);
    EXPECT_EQ(log, (Log{"A:1", "B:1"}));

    log.clear();
    listener.RemoveEvent("Score", RecordOf(a));
    listener.InvokeEvent("Score", 2);
    EXPECT_EQ(log, (Log{"B:2"}));

    log.clear();
    listener.RemoveEvent("Score", RecordOf(b));
    // B is already gone here and "Unknown" never had a handler; both removals must pass without an
    // error.
    listener.RemoveEvent("Score", RecordOf(b));
    listener.RemoveEvent("Unknown", RecordOf(b));
    listener.InvokeEvent("Score", 3);
    listener.InvokeEvent("Unknown", 3);
    EXPECT_TRUE(log.empty());
}

struct ChangeCase {
    const char* name;
    /// Done by the middle handler of three, on the name being dispatched ("Score") or another.
    std::function<void(Listener&, EventRecorder& first, EventRecorder& spare)> change;
    // True where the change really alters the list under "Score", false where the call leaves that
    // list as it was.
    bool stopsTheWalk;
    // Lets GoogleTest show the case name in its output instead of the raw bytes of the struct.
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class EventListenerChangeTest : public EventListenerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EventListenerChangeTest, ChangingTheDispatchedListDuringTheWalkStopsItWithAnError) {
    EventRecorder& first = Recorder("First");
    EventRecorder& changer = Recorder("Changer");
    EventRecorder& last = Recorder("Last");
    EventRecorder& spare = Recorder("Spare");
    // Runs inside InvokeEvent, while the list is being walked. Spare is not registered beforehand,
    // so adding it is a real change and removing it is none.
    changer.action = [&] { GetParam().change(listener, first, spare); };
    listener.RegisterEvent("Score", RecordOf(first));
    listener.RegisterEvent("Score", ActOf(changer));
    listener.RegisterEvent("Score", RecordOf(last));

    if (GetParam().stopsTheWalk) {
        EXPECT_THROW(listener.InvokeEvent("Score", 1), std::logic_error);
        // ActInt logs before it runs the action, so Changer:1 is present even though its change
        // ends the dispatch. Last:1 is missing because the error comes before the next handler is
        // called.
        EXPECT_EQ(log, (Log{"First:1", "Changer:1"}));
    } else {
        EXPECT_NO_THROW(listener.InvokeEvent("Score", 1));
        EXPECT_EQ(log, (Log{"First:1", "Changer:1", "Last:1"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EventListenerChangeTest,
    ::testing::Values(
        ChangeCase{"RegisterNewHandlerSameName",
                   [](Listener& l, EventRecorder&, EventRecorder& spare) {
                       l.RegisterEvent("Score", IntHandler::Bind<&EventRecorder::RecordInt>(&spare));
                   },
                   true},
        ChangeCase{"RemoveEarlierHandlerSameName",
                   [](Listener& l, EventRecorder& first, EventRecorder&) {
                       // First has already run at this point, so the removal could not affect any
                       // call still to come, yet it counts as a change.
                       l.RemoveEvent("Score", IntHandler::Bind<&EventRecorder::RecordInt>(&first));
                   },
                   true},
        ChangeCase{"RegisterDuplicateIsNoChange",
                   [](Listener& l, EventRecorder& first, EventRecorder&) {
                       l.RegisterEvent("Score", IntHandler::Bind<&EventRecorder::RecordInt>(&first));
                   },
                   false},
        ChangeCase{"RemoveAbsentHandlerIsNoChange",
                   [](Listener& l, EventRecorder&, EventRecorder& spare) {
                       l.RemoveEvent("Score", IntHandler::Bind<&EventRecorder::RecordInt>(&spare));
                   },
                   false},
        ChangeCase{"OtherNameIsNotTheDispatchedList",
                   [](Listener& l, EventRecorder&, EventRecorder& spare) {
                       l.RegisterEvent("Other", IntHandler::Bind<&EventRecorder::RecordInt>(&spare));
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListenerTest, LastHandlerChangingTheListStillStopsTheWalkWithAnError) {
    EventRecorder& first = Recorder("First");
    EventRecorder& self = Recorder("Self");
    // Removes the handler that is currently running, using a newly built equal one.
    self.action = [&] { listener.RemoveEvent("Score", ActOf(self)); };
    listener.RegisterEvent("Score", RecordOf(first));
    listener.RegisterEvent("Score", ActOf(self));

    // Self is the last of two handlers, so nothing is left to call when it returns. The error must
    // come all the same, which rules out checking for changes only before the next call.
    EXPECT_THROW(listener.InvokeEvent("Score", 1), std::logic_error);
    EXPECT_EQ(log, (Log{"First:1", "Self:1"}));

    log.clear();
    listener.InvokeEvent("Score", 2);
    EXPECT_EQ(log, (Log{"First:2"})) << "the removal itself took effect";
}

TEST_F(EventListenerTest, FailingHandlerEndsTheWalkAndReachesTheCaller) {
    EventRecorder& failing = Recorder("Failing");
    EventRecorder& last = Recorder("Last");
    listener.RegisterEvent("Score", IntHandler::Bind<&EventRecorder::FailInt>(&failing));
    listener.RegisterEvent("Score", RecordOf(last));

    // The handler's own std::runtime_error must arrive. The std::logic_error used for a changed
    // list is an unrelated type and would not satisfy this check.
    EXPECT_THROW(listener.InvokeEvent("Score", 7), std::runtime_error);
    EXPECT_EQ(log, (Log{"Failing:7"}));
}

TEST_F(EventListenerTest, DisposeGivesANewEmptyListener) {
    EventRecorder& a = Recorder("A");
    listener.RegisterEvent("Score", RecordOf(a));

    listener.Dispose();
    Listener& fresh = Listener::Instance();
    fresh.InvokeEvent("Score", 1);
    // Invoking through the old reference shows that Dispose() also emptied the old listener,
    // rather than merely putting a new one in its place.
    listener.InvokeEvent("Score", 1);

    EXPECT_NE(&fresh, &listener);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventListenerTest, DisposeDuringTheWalkLetsTheWalkFinish) {
    EventRecorder& disposer = Recorder("Disposer");
    EventRecorder& last = Recorder("Last");
    disposer.action = [&] { listener.Dispose(); };
    listener.RegisterEvent("Score", ActOf(disposer));
    listener.RegisterEvent("Score", RecordOf(last));

    // Disposer empties the listener before Last has had its turn. Unlike RemoveEvent, this neither
    // throws nor cuts the dispatch short, so Last:1 is still logged.
    EXPECT_NO_THROW(listener.InvokeEvent("Score", 1));
    EXPECT_EQ(log, (Log{"Disposer:1", "Last:1"}));

    log.clear();
    listener.InvokeEvent("Score", 2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
