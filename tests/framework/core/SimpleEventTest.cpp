/*
 * Checks an event table keyed by name: handlers are added and deleted under a string, and Invoke
 * runs the ones stored under the name it is given. The recorders write into one shared log, so the
 * order across several handlers can be read from a single list. A handler is bound from a member
 * function and an object's address, so a recorder must stay where it is while it is registered.
 */
#include "framework/core/SimpleEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rkFW::SimpleEvent;
using rkFW::SimpleEventArgs;
using Handler = SimpleEvent::Handler;
using Log = std::vector<std::string>;

struct ScoreArgs : SimpleEventArgs {
    int score = 0;
};

struct ArgsRecorder {
    std::string name;
    Log* log;
    std::vector<SimpleEventArgs*> received;
    SimpleEvent* owner = nullptr;

    void Receive(SimpleEventArgs& args) {
        received.push_back(&args);
        // The cast gives null for a plain SimpleEventArgs, which is logged as "A:base", while a
        // ScoreArgs with score 12 is logged as "A:12".
        auto* score = dynamic_cast<ScoreArgs*>(&args);
        log->push_back(name + ":" + (score ? std::to_string(score->score) : "base"));
    }
    void ReceiveOnce(SimpleEventArgs& args) {
        Receive(args);
        // Deletes the handler that is running at this moment. The newly bound handler has to
        // compare equal to the registered one, and owner must have been set.
        owner->DeleteEvent("Score", Handler::Bind<&ArgsRecorder::ReceiveOnce>(this));
    }
    void Fail(SimpleEventArgs&) {
        log->push_back(name);
        throw std::runtime_error("handler failed");
    }
};

class SimpleEventTest : public ::testing::Test {
protected:
    static Handler ReceiveOf(ArgsRecorder& r) { return Handler::Bind<&ArgsRecorder::Receive>(&r); }

    SimpleEvent events;
    Log log;
};

TEST_F(SimpleEventTest, EveryHandlerReceivesTheSameArgumentObjectInRegistrationOrder) {
    ArgsRecorder a{"A", &log, {}};
    ArgsRecorder b{"B", &log, {}};
    events.AddEvent("Score", ReceiveOf(a));
    events.AddEvent("Score", ReceiveOf(b));
    ScoreArgs args;
    args.score = 12;

    events.Invoke("Score", args);

    EXPECT_EQ(log, (Log{"A:12", "B:12"}));
    EXPECT_EQ(a.received, (std::vector<SimpleEventArgs*>{&args}));
    EXPECT_EQ(b.received, (std::vector<SimpleEventArgs*>{&args}));
}

TEST_F(SimpleEventTest, DuplicatesRunTwiceAndDeleteTakesOneOccurrence) {
    ArgsRecorder a{"A", &log, {}};
    SimpleEventArgs args;
    events.AddEvent("Score", ReceiveOf(a));
    events.AddEvent("Score", ReceiveOf(a));

    events.Invoke("Score", args);
    EXPECT_EQ(log, (Log{"A:base", "A:base"}));

    log.clear();
    events.DeleteEvent("Score", ReceiveOf(a));
    events.Invoke("Score", args);
    EXPECT_EQ(log, (Log{"A:base"}));

    log.clear();
    // One occurrence is left, so the first call removes it and the second finds nothing. Neither
    // that nor the unknown name is an error.
    events.DeleteEvent("Score", ReceiveOf(a));
    events.DeleteEvent("Score", ReceiveOf(a));
    events.DeleteEvent("Unknown", ReceiveOf(a));
    events.Invoke("Score", args);
    events.Invoke("Unknown", args);
    EXPECT_TRUE(log.empty());
}

TEST_F(SimpleEventTest, HandlerDeletingItselfLetsTheDispatchFinishAndIsGoneNextTime) {
    ArgsRecorder once{"Once", &log, {}, &events};
    ArgsRecorder later{"Later", &log, {}};
    events.AddEvent("Score", Handler::Bind<&ArgsRecorder::ReceiveOnce>(&once));
    events.AddEvent("Score", ReceiveOf(later));
    SimpleEventArgs args;

    events.Invoke("Score", args);
    // Once is gone by now, so the two dispatches give three entries and not four.
    events.Invoke("Score", args);

    EXPECT_EQ(log, (Log{"Once:base", "Later:base", "Later:base"}));
}

TEST_F(SimpleEventTest, FailingHandlerEndsTheDispatchAndReachesTheCaller) {
    ArgsRecorder failing{"Failing", &log, {}};
    ArgsRecorder later{"Later", &log, {}};
    events.AddEvent("Score", Handler::Bind<&ArgsRecorder::Fail>(&failing));
    events.AddEvent("Score", ReceiveOf(later));
    SimpleEventArgs args;

    EXPECT_THROW(events.Invoke("Score", args), std::runtime_error);
    EXPECT_EQ(log, (Log{"Failing"}));
}

}  // namespace
