// The engine context: one object per type, made on first use, destroyed newest first when the
// context is cleared; each application has its own and the detached context serves code outside
// any application.
#include "engine/core/EngineContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"

using engine::Application;
using engine::EngineContext;

namespace {

// Each of the four probe types with a destructor appends its name here as it dies, so the order of
// the entries is the order of destruction. The vector is shared by the tests, which is why the
// fixture empties it before each one.
std::vector<std::string>& Destroyed() {
    static std::vector<std::string> destroyed;
    return destroyed;
}

struct Plain {
    int value = 0;
    ~Plain() { Destroyed().push_back("Plain"); }
};

struct Dependency {
    ~Dependency() { Destroyed().push_back("Dependency"); }
};

/// Asks the context for what it needs while it is made, as a subsystem does.
struct Dependant {
    // Dependency is complete before this constructor returns, so it counts as the older of the two
    // and, destroyed newest first, outlives its user.
    Dependant() { EngineContext::Current().Get<Dependency>(); }
    ~Dependant() { Destroyed().push_back("Dependant"); }
};

/// Asks, while destroyed, for a kind the context has not made yet.
struct LateAsker {
    // The name goes into the journal before the request, so LateAsker stands ahead of the Plain
    // that is made here while the context is being cleared.
    ~LateAsker() {
        Destroyed().push_back("LateAsker");
        EngineContext::Current().Get<Plain>();
    }
};

struct Counted {
    Counted() { ++made; }
    // Atomic because constructors racing on several threads would otherwise lose counts and hide a
    // second object. It is never reset, so only one test may make a Counted.
    static inline std::atomic<int> made{0};
};

struct Failing {
    Failing() {
        // With failuresLeft at 1, the first construction sees 1, throws and leaves 0; the next
        // sees 0 and succeeds.
        if (failuresLeft-- > 0) throw std::runtime_error("cannot be made");
    }
    static inline int failuresLeft = 0;
};

class EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override { Destroyed().clear(); }
};

TEST_F(EngineContextTest, GetMakesOneObjectOnFirstUseAndFindNeverMakesOne) {
    Application app;
    EngineContext& context = app.context();
    EXPECT_EQ(context.Find<Plain>(), nullptr);
    Plain& plain = context.Get<Plain>();
    plain.value = 4;
    EXPECT_EQ(&context.Get<Plain>(), &plain);
    EXPECT_EQ(context.Find<Plain>(), &plain);
    EXPECT_EQ(&EngineContext::Current(), &context) << "the running application's context is the current one";
}

TEST_F(EngineContextTest, ClearDestroysNewestFirstWhatConstructorsAndDestructorsMadeIncluded) {
    Application app;
    EngineContext& context = app.context();
    context.Get<Dependant>();  // makes Dependency first
    context.Get<LateAsker>();
    context.Clear();
    // LateAsker is the newest and goes first. Its destructor makes a Plain, which is now the
    // newest and goes before Dependant and Dependency.
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"LateAsker", "Plain", "Dependant", "Dependency"}));
    EXPECT_EQ(context.Find<Dependant>(), nullptr);
    EXPECT_EQ(context.Find<Plain>(), nullptr) << "what a destructor made went too";
    EXPECT_EQ(context.Get<Plain>().value, 0) << "a cleared context makes afresh";
}

TEST_F(EngineContextTest, ApplicationsOneAfterAnotherShareNothingAndTheDetachedContextOutlivesThem) {
    // No application exists yet, so this is the detached context; the reference is kept to compare
    // against inside and after the applications.
    EngineContext& detached = EngineContext::Current();
    detached.Get<Plain>().value = 9;
    for (int run = 0; run < 2; ++run) {
        Application app;
        EXPECT_NE(&EngineContext::Current(), &detached);
        // In the second run, null shows that the Plain of the first application was not carried
        // over.
        EXPECT_EQ(EngineContext::Current().Find<Plain>(), nullptr) << "run " << run;
        EngineContext::Current().Get<Plain>().value = run + 1;
    }
    // One entry for each run. The detached context's own Plain is still alive and so adds none.
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"Plain", "Plain"})) << "each application's went with it";
    EXPECT_EQ(&EngineContext::Current(), &detached);
    EXPECT_EQ(detached.Get<Plain>().value, 9);
}

TEST_F(EngineContextTest, ThreadsRacingTheFirstGetMakeOneObject) {
    constexpr int threads = 8;
    Application app;
    EngineContext& context = app.context();
    // Holds every thread until all eight have arrived, so that their first calls to Get overlap as
    // far as possible.
    std::latch start(threads);
    std::vector<Counted*> seen(threads, nullptr);
    std::vector<std::thread> readers;
    for (int i = 0; i < threads; ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // only its own element of seen, so the vector needs no lock, and the joins come before it
        // is read.
        readers.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[static_cast<size_t>(i)] = &context.Get<Counted>();
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(Counted::made, 1);
    for (Counted* object : seen) EXPECT_EQ(object, seen[0]);
}

TEST_F(EngineContextTest, AThrowingConstructorLeavesTheSlotEmpty) {
    Application app;
    Failing::failuresLeft = 1;
    EXPECT_THROW(app.context().Get<Failing>(), std::runtime_error);
    EXPECT_EQ(app.context().Find<Failing>(), nullptr);
    EXPECT_NO_THROW(app.context().Get<Failing>());
}

}  // namespace
