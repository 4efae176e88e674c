#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Application::Application(ApplicationSettings settings) : settings_(settings) {
    if (current_) throw std::logic_error("only one Application may run at a time");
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
    double step;
    double real;
    if (settings_.headless) {
        step = delta.value_or(settings_.fixedDeltaTime);
        real = step;
    } else {
        double now = realClock_();
        real = lastReal_ ? now - *lastReal_ : settings_.fixedDeltaTime;
        lastReal_ = now;
        // A long stall (a breakpoint, a dragged window) must not fling objects across the lawn.
        step = delta.value_or(std::min(real, 0.1));
    }
    Time::Advance(step, real);

    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Input);
    World::RunStartsAndUpdates();
    World::RunRoutines(RoutinePhase::AfterUpdate);
    RunHooks(FramePhase::Tweens);
    World::RunLateUpdates();
    if (rendersFrames()) {
        RunHooks(FramePhase::Render);
        World::RunOnGUI();
    }
    World::RunRoutines(RoutinePhase::EndOfFrame);
    World::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoads();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

}  // namespace engine
