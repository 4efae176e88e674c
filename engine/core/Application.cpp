/*
 * Turns elapsed display time into fixed simulation steps and runs the registered stages in order.
 * Frame asks StepsDue how many steps the time holds; Simulate stores each step's length for the
 * Time stage and runs the stages before firstRenderStage, and Render runs the rest. Time too short
 * for a step waits in unsimulated_, and real time no step has reported yet waits in
 * unreportedReal_.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SynchronizationContext.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Application::Application(ApplicationSettings settings)
    : settings_(settings), outerSynchronizationContext_(SynchronizationContext::Current()) {
    // Both checks come before current_ is set: a constructor that throws gets no destructor call,
    // so nothing would reset it.
    if (current_) throw std::logic_error("only one Application may run at a time");
    // Written as a negated comparison so that a NaN step is rejected too.
    if (!(settings_.fixedDeltaTime > 0) || settings_.maxStepsPerFrame < 1)
        throw std::invalid_argument("the simulation step must be positive and a frame must allow a step");
    current_ = this;
    Time::Reset();
    Random::InitState(settings_.seed);
    realClock_ = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    RegisterStage(FrameStage::Time, [this] { Time::Advance(stepSeconds_, stepRealDelta_); });
    RegisterStage(FrameStage::StartAndUpdate, &World::RunStartsAndUpdates);
    RegisterStage(FrameStage::Routines, [] { World::RunRoutines(RoutinePhase::AfterUpdate); });
    RegisterStage(FrameStage::LateUpdate, &World::RunLateUpdates);
    RegisterStage(FrameStage::EndOfStepRoutines, [] { World::RunRoutines(RoutinePhase::EndOfFrame); });
    RegisterStage(FrameStage::Destroys, &World::ProcessDestroyQueue);
    RegisterStage(FrameStage::SceneActivation, &SceneManager::ProcessPendingLoads);
    RegisterStage(FrameStage::OnGUI, &World::RunOnGUI);
}

Application::~Application() {
    // Set before the world is cleared, so the hooks that run during the clearing already see
    // isShuttingDown().
    shuttingDown_ = true;
    World::Clear();
    stages_ = {};
    context_.Clear();
    SynchronizationContext::SetSynchronizationContext(outerSynchronizationContext_);
    Time::Reset();
    current_ = nullptr;
}

Application* Application::Current() { return current_; }

void Application::Quit() {
    if (current_) current_->quitRequested_ = true;
}

void Application::SetRealClock(std::function<double()> clock) {
    realClock_ = std::move(clock);
    // Readings of two clocks may not share a zero point, so the old one is forgotten; the next
    // windowed frame then counts as one step long.
    lastReal_.reset();
}

void Application::RegisterStage(FrameStage stage, std::function<void()> work) {
    std::function<void()>& slot = stages_[static_cast<size_t>(stage)];
    if (slot) throw std::logic_error("frame stage " + std::string(FrameStageName(stage)) + " already has its work");
    slot = std::move(work);
}

void Application::UnregisterStage(FrameStage stage) { stages_[static_cast<size_t>(stage)] = nullptr; }


void Application::RunStages(size_t first, size_t end) {
    for (size_t index = first; index < end; ++index) {
        if (!stages_[index]) continue;
        // A copy, since the work may unregister its own stage.
        const std::function<void()> work = stages_[index];
        // A stage's failure (say, a completion callback a subsystem runs) is logged like a failing
        // component's: the frame goes on.
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("Frame stage " + std::string(FrameStageName(static_cast<FrameStage>(index))) +
                       " failed: " + error.what());
        }
    }
}

void Application::Frame(std::optional<double> delta) {
    const double step = settings_.fixedDeltaTime;
    const bool realClock = !delta && !settings_.headless;
    double seconds = delta.value_or(step);
    if (realClock) {
        seconds = RealTimeSinceLastFrame();
        // Gathered before the steps are counted, so a frame that runs none still passes its time
        // on to a later step.
        unreportedReal_ += seconds;
    }
    const int steps = StepsDue(seconds);
    // The first step of a windowed frame reports all the pending real time and the others report
    // 0, so nothing is counted twice: a 0.05 s frame with a 1/60 s step runs three steps reporting
    // 0.05, 0 and 0.
    for (int i = 0; i < steps; ++i) Simulate(step, realClock ? std::exchange(unreportedReal_, 0.0) : step);
    Render();
}

void Application::FrameOfOneStep() {
    FrameOfOneStepUnrendered();
    Render();
}

void Application::FrameOfOneStepUnrendered() {
    const double step = settings_.fixedDeltaTime;
    // Reading the clock here also moves lastReal_ forward, so the next Frame does not count this
    // frame's time again. unsimulated_ is left as it was.
    const double real = settings_.headless ? step : RealTimeSinceLastFrame();
    Simulate(step, std::exchange(unreportedReal_, 0.0) + real);
}

double Application::RealTimeSinceLastFrame() {
    const double now = realClock_();
    const double seconds = lastReal_ ? now - *lastReal_ : settings_.fixedDeltaTime;
    lastReal_ = now;
    return seconds;
}

void Application::StepBy(double seconds) {
    Simulate(seconds, seconds);
    Render();
}

// With a 1/60 s step, a 0.01 s frame gives no step; a second one brings the total to 0.02 s, which
// gives one step and leaves about 0.0033 s for the next frame.
int Application::StepsDue(double seconds) {
    const double step = settings_.fixedDeltaTime;
    // A clock that went backwards adds nothing.
    unsimulated_ += std::max(0.0, seconds);
    // A caller that passes the step as a double where the step is a float (1/60 differs in the
    // ninth digit) must still get one step per frame; the sliver this forgives is dropped.
    const double due = std::floor((unsimulated_ + step * 1e-3) / step);
    // A one-second frame holds 60 steps of 1/60 s; with the default limit 8 run and the rest of
    // the time is dropped.
    if (due > settings_.maxStepsPerFrame) {
        unsimulated_ = 0;
        return settings_.maxStepsPerFrame;
    }
    // The forgiven sliver can make the steps taken slightly longer than the time held, so the
    // remainder is kept from going below zero.
    unsimulated_ = std::max(unsimulated_ - due * step, 0.0);
    return static_cast<int>(due);
}

void Application::Simulate(double seconds, double realDelta) {
    stepSeconds_ = seconds;
    stepRealDelta_ = realDelta;
    RunStages(0, static_cast<size_t>(firstRenderStage));
}

void Application::Render() {
    if (rendersFrames()) RunStages(static_cast<size_t>(firstRenderStage), frameStageCount);
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

}  // namespace engine
