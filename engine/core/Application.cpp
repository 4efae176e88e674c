#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Application::Application(ApplicationSettings settings) : settings_(settings) {
    if (current_) throw std::logic_error("only one Application may run at a time");
    if (!(settings_.fixedDeltaTime > 0) || settings_.maxStepsPerFrame < 1)
        throw std::invalid_argument("the simulation step must be positive and a frame must allow a step");
    current_ = this;
    Time::Reset();
    Random::InitState(settings_.seed);
    realClock_ = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

Application::~Application() {
    shuttingDown_ = true;
    World::Clear();
    SceneManager::Reset();
    for (auto it = shutdownHooks_.rbegin(); it != shutdownHooks_.rend(); ++it) (*it)();
    hooks_.clear();
    Time::Reset();
    current_ = nullptr;
}

Application* Application::Current() { return current_; }

void Application::Quit() {
    if (current_) current_->quitRequested_ = true;
}

void Application::SetRealClock(std::function<double()> clock) {
    realClock_ = std::move(clock);
    lastReal_.reset();
}

Application::HookId Application::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Application::RemoveHook(HookId id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void Application::AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

void Application::RunHooks(FramePhase phase) {
    std::vector<std::function<void()>> due;
    for (const Hook& hook : hooks_)
        if (hook.phase == phase) due.push_back(hook.run);
    for (auto& run : due) {
        // A subsystem's failure (say, a completion callback it runs) is logged like a failing
        // component's: the frame goes on.
        try {
            run();
        } catch (const std::exception& error) {
            Log::Error(std::string("A frame hook failed: ") + error.what());
        }
    }
}

void Application::Frame(std::optional<double> delta) {
    const double step = settings_.fixedDeltaTime;
    const bool realClock = !delta && !settings_.headless;
    double seconds = delta.value_or(step);
    if (realClock) {
        const double now = realClock_();
        seconds = lastReal_ ? now - *lastReal_ : step;
        lastReal_ = now;
        unreportedReal_ += seconds;
    }
    const int steps = StepsDue(seconds);
    for (int i = 0; i < steps; ++i) Simulate(step, realClock ? std::exchange(unreportedReal_, 0.0) : step);
    Render();
}

void Application::StepBy(double seconds) {
    Simulate(seconds, seconds);
    Render();
}

int Application::StepsDue(double seconds) {
    const double step = settings_.fixedDeltaTime;
    // A clock that went backwards adds nothing.
    unsimulated_ += std::max(0.0, seconds);
    // A caller that passes the step as a double where the step is a float (1/60 differs in the
    // ninth digit) must still get one step per frame; the sliver this forgives is dropped.
    const double due = std::floor((unsimulated_ + step * 1e-3) / step);
    if (due > settings_.maxStepsPerFrame) {
        unsimulated_ = 0;
        return settings_.maxStepsPerFrame;
    }
    unsimulated_ = std::max(unsimulated_ - due * step, 0.0);
    return static_cast<int>(due);
}

void Application::Simulate(double seconds, double realDelta) {
    Time::Advance(seconds, realDelta);
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Input);
    World::RunStartsAndUpdates();
    World::RunRoutines(RoutinePhase::AfterUpdate);
    RunHooks(FramePhase::Tweens);
    World::RunLateUpdates();
    World::RunRoutines(RoutinePhase::EndOfFrame);
    World::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoads();
}

void Application::Render() {
    if (!rendersFrames()) return;
    RunHooks(FramePhase::Render);
    World::RunOnGUI();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

}  // namespace engine
