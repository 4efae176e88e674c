#include "framework/res/EffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/res/EffectPool.h"

namespace rkFW {

namespace {
// Frame times are float roundings of the step (1/50 s reads a little short), so the frames that
// make up the shown seconds can sum to a hair less; far below any frame's length.
constexpr double clockTolerance = 1e-6;
}  // namespace

void EffectObject::Show(float showSeconds) {
    seconds = showSeconds;
    isCountDown = true;
    // Particle systems restart when their object becomes active again.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void EffectObject::Update() {
    if (!isCountDown) return;
    seconds -= engine::Time::deltaTime();
    if (seconds > clockTolerance) return;
    isCountDown = false;
    if (pool) pool->Recycle(*this);
}

void EffectObject::OnDestroy() {
    if (pool) pool->Remove(*this);
}

}  // namespace rkFW
