/*
 * Holds the playing timelines and steps them once per Tweens stage. The list shares ownership with
 * the handles, so a tween plays on even when its handle is discarded. Timelines that stop are not
 * removed at once but by the next Advance.
 */
#include "engine/tween/TweenRunner.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/tween/Timeline.h"

namespace engine {

TweenRunner& TweenRunner::Current() {
    Application* application = Application::Current();
    if (!application) throw std::logic_error("tweens need a running Application");
    return application->context().Get<TweenRunner>();
}

TweenRunner* TweenRunner::Existing() {
    Application* application = Application::Current();
    return application ? application->context().Find<TweenRunner>() : nullptr;
}

// The stage callback captures this runner, and registering it here means a runner is stepped from
// the moment it exists.
TweenRunner::TweenRunner() { Application::Current()->RegisterStage(FrameStage::Tweens, [this] { Advance(); }); }

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner; killing marks their timelines as ended, so IsActive turns
    // false.
    for (const auto& timeline : timelines_) timeline->Kill(false);
}

void TweenRunner::Add(std::shared_ptr<Timeline> timeline) { timelines_.push_back(std::move(timeline)); }

int TweenRunner::Kill(const Object& target, bool complete) {
    // Collected first, because completion callbacks may add tweens and so reallocate timelines_
    // during a direct walk.
    std::vector<std::shared_ptr<Timeline>> matching;
    for (const auto& timeline : timelines_)
        if (timeline->IsPlaying() && timeline->Animates(target)) matching.push_back(timeline);
    for (const auto& timeline : matching) timeline->Kill(complete);
    return static_cast<int>(matching.size());
}

void TweenRunner::Advance() {
    // Callbacks may start or kill tweens while this runs: walk a snapshot, prune afterwards.
    std::vector<std::shared_ptr<Timeline>> playing = timelines_;
    // A timeline added by a callback is not in the snapshot and gets its first step next frame;
    // one killed meanwhile returns from its Advance at once.
    for (const auto& timeline : playing) timeline->Advance();
    std::erase_if(timelines_, [](const auto& timeline) { return !timeline->IsPlaying(); });
}


}  // namespace engine
