/*
 * Fills one shared Timeline through chained calls. Create hands that timeline to the runner at
 * once, so filling has to be done before its first step. Tweens arrive already playing on a clock
 * of their own, and Adopt moves them from that clock to this one. The methods here only work out
 * times; the Timeline stores them and does the playing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tween/Timeline.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<Timeline> timeline) : timeline_(std::move(timeline)) {}

Sequence Sequence::Create() {
    TweenRunner& runner = TweenRunner::Current();
    auto timeline = std::make_shared<Timeline>(Timeline::Kind::Sequence);
    runner.Add(timeline);
    return Sequence(std::move(timeline));
}

void Sequence::Adopt(const Tween& tween, double seconds) {
    // Fetched before Place, which overwrites the tween's owner. Place throws if this sequence has
    // started, and the tween's own clock is then still running untouched.
    std::shared_ptr<Timeline> own = tween.Owner();
    if (!own || own->kind() == Timeline::Kind::Sequence || own->HasStarted() || !own->IsPlaying())
        throw std::logic_error("only a tween that has not yet played and is in no sequence can join a sequence");
    timeline_->Place(tween.core_, seconds);
    // The tween now plays on the sequence's clock; its own clock must never move it.
    own->Kill(false);
}

Sequence& Sequence::Append(Tween tween) {
    // With a 0.5 s tween in place, the next one appended lands at 0.5; a Join after that also
    // lands at 0.5, not at the new end.
    Adopt(tween, timeline_->Duration());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Adopt(tween, timeline_->LastPlacement());
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    Adopt(tween, std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    timeline_->PlaceInterval(timeline_->Duration(), std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    timeline_->delay = std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::SetUnscaledTime(bool unscaled) {
    timeline_->unscaledTime = unscaled;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    timeline_->onComplete = std::move(callback);
    return *this;
}

void Sequence::Kill(bool complete) { timeline_->Kill(complete); }

bool Sequence::IsActive() const { return timeline_->IsPlaying(); }

float Sequence::Duration() const { return static_cast<float>(timeline_->Duration()); }

}  // namespace engine
