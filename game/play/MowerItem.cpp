/*
 * Runs a mower along a list of points as a coroutine, reacts to what its cutting sphere touches on
 * the way and reports the end through a callback that is used once. StartRun sets the path and
 * callback before MowerMove starts; MowerMove waits out one segment after another, and
 * ReportRunEnd closes the run. Trigger events arrive while the run is under way and keep their own
 * counts: wallContacts restarts when cutting is switched on, colliderNum in GetReady. StopMove
 * breaks off a run or a return without a report.
 */
#include "game/play/MowerItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/res/EffectObject.h"
#include "framework/res/EffectPoolManager.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/GameEffects.h"
#include "game/play/GrassItem.h"
#include "game/play/LayerManager.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/SimpleConfig.h"

namespace {
// Depth the mower sinks to, and how long it takes, when its run ends without a win.
constexpr float sinkDepth = -3;
constexpr float sinkSeconds = 1;
// The main mower's slide from readyPos back to startPos.
constexpr float returnSeconds = 2;

// A missing child is logged and given back as null, which SetShown and the null checks in Awake
// accept, so the mower works on without that part.
engine::GameObject* ChildObject(engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    if (!child) engine::Log::Error("MowerItem: the mower has no child \"" + std::string(name) + "\"");
    return child ? &child->gameObject() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& effect, bool shown) {
    if (effect) effect->SetActive(shown);
}
}  // namespace

void MowerItem::Fields(engine::FieldVisitor& visitor, MowerItem& mower) {
    visitor.Field("hitSmokeSeconds", mower.hitSmokeSeconds);
    visitor.Field("clippingsSeconds", mower.clippingsSeconds);
    visitor.Field("clippingsInterval", mower.clippingsInterval);
}

void MowerItem::Awake() {
    if (engine::GameObject* cutter = ChildObject(transform(), "LM")) {
        sphereCollider = cutter->GetComponent<engine::SphereCollider>();
        // The body's meshes sit on the cutter or below it, so that their scale leaves the cutting
        // sphere's radius alone.
        mowerRenderer = cutter->GetComponentInChildren<engine::Renderer>(true);
    }
    if (engine::GameObject* liner = ChildObject(transform(), "Liner")) {
        pathCreator = liner->GetComponent<MovePathCreator>();
    }
    effectBomb = ChildObject(transform(), "Effects_bomb");
    effectGrassCut = ChildObject(transform(), "Effects_cut_grass");
    effectSmoke1 = ChildObject(transform(), "Effects_smoke");
    effectSmoke2 = ChildObject(transform(), "Effects_smoke2");
    if (effectBomb) {
        if (auto* particles = effectBomb->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    }
    SetShown(effectBomb, false);
    SetShown(effectGrassCut, false);
    SetShown(effectSmoke1, false);
    SetShown(effectSmoke2, false);
    SetCutting(false);
}

void MowerItem::SetCutting(bool cutting) {
    if (sphereCollider) sphereCollider->SetEnabled(cutting);
    // A volume switched on touches nothing until the next physics step reports what it enters.
    if (cutting) wallContacts = 0;
}

int32_t MowerItem::IdentityNumber() const { return gameObject().GetInstanceID(); }

void MowerItem::StartRun(RunEndCallback callback) {
    const SimpleConfig* config = SimpleConfig::Instance();
    if (sphereCollider && config) sphereCollider->radius = config->mowerColliderRadius;
    runEndCallback = std::move(callback);
    // The aim path is copied here, so later refreshes of the line do not bend a run under way.
    // Without a path drawer the path is empty, and the run goes straight to its ending.
    path = pathCreator ? pathCreator->GetPath() : std::vector<engine::Vector3>{};
    moveCoroutine = StartCoroutine(MowerMove());
}

void MowerItem::StartRun(std::vector<engine::Vector3> runPath, RunEndCallback callback) {
    path = std::move(runPath);
    runEndCallback = std::move(callback);
    moveCoroutine = StartCoroutine(MowerMove());
}

engine::Routine MowerItem::MowerMove() {
    const SimpleConfig* config = SimpleConfig::Instance();
    if (!config) {
        engine::Log::Error("MowerItem: the scene holds no SimpleConfig; the mower cannot run");
        co_return;
    }
    // The path is traced again from its first point and first direction, so at least two points
    // are needed. Bent bounces use a random correction, so the run can leave the drawn aim line
    // after a near head-on hit.
    if (config->IsAngleCorrection && pathCreator && path.size() >= 2) {
        path = MovePathCreator::GetWallReflect(path[0], (path[1] - path[0]).normalized(), pathCreator->reflectNum,
                                               true);
    }
    hasCollision = false;
    SetCutting(true);
    if (pathCreator) pathCreator->ShowPath(false);
    SetShown(effectGrassCut, true);
    // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty path.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vector3 next = path[i + 1];
        // A segment of 20 units at MoveSpeed 40 takes 0.5 seconds; the wait below adds dwellTime,
        // so the next segment's tweens start only after this move has had its full time.
        const float travelSeconds = engine::Vector3::Distance(path[i], next) / config->MoveSpeed;
        engine::Tween::LookAt(transform(), next, config->RotateTime).SetEase(engine::Ease::InQuad);
        engine::Tween::Move(transform(), next, travelSeconds).SetEase(engine::Ease::InQuad);
        co_await engine::WaitForSeconds(travelSeconds + config->dwellTime);
    }
    HideRunEffects();
    LevelSceneMgr* level = LevelSceneMgr::Instance();
    // When the main mower ends with the target reached it stays on the lawn, without explosion or
    // sinking. A split mower sinks whatever the progress is.
    if (isMain && level && level->CheckProgress()) {
        ReportRunEnd();
        co_return;
    }
    SetShown(effectBomb, true);
    engine::Vector3 sunk = transform().position();
    sunk.y = sinkDepth;
    engine::Tween::Move(transform(), sunk, sinkSeconds);
    co_await engine::WaitForSeconds(sinkSeconds);
    ReportRunEnd();
    // Comes after the report, which still reads this object's identity number. The main mower is
    // kept, and GetReady can bring it back up.
    if (!isMain) Destroy(&gameObject());
}

void MowerItem::ReportRunEnd() {
    // Switched off before the callback, since doing it afterwards could disable the sphere of a
    // run started from inside the callback.
    SetCutting(false);
    // Cleared before the call: the controller may start the next run from inside it.
    RunEndCallback callback = std::move(runEndCallback);
    // A moved-from callback need not be empty, so it is emptied explicitly; a second report then
    // calls nothing.
    runEndCallback = {};
    if (callback) callback(IdentityNumber());
}

void MowerItem::GetReady(float delayTime, engine::Delegate<void()> callBack) {
    transform().SetPosition(readyPos);
    transform().SetRotation(engine::Quaternion::identity());
    if (mowerRenderer) mowerRenderer->SetEnabled(true);
    // Makes the next wall or bystander count as the first hit again, which selects effectSmoke1.
    colliderNum = 0;
    SetShown(effectBomb, false);
    SetShown(effectSmoke1, false);
    SetShown(effectSmoke2, false);
    readyCoroutine = StartCoroutine(MoveToStart(delayTime, std::move(callBack)));
}

engine::Routine MowerItem::MoveToStart(float delayTime, engine::Delegate<void()> callBack) {
    co_await engine::WaitForSeconds(delayTime);
    engine::Tween::Move(transform(), startPos, returnSeconds).SetEase(engine::Ease::OutQuad);
    // The callback comes delayTime plus 2 seconds after GetReady, so after 3 seconds for a delay
    // of 1.
    co_await engine::WaitForSeconds(returnSeconds);
    if (callBack) callBack();
}

void MowerItem::StopMove() {
    if (moveCoroutine) StopCoroutine(moveCoroutine);
    if (readyCoroutine) StopCoroutine(readyCoroutine);
    moveCoroutine = {};
    readyCoroutine = {};
    // Dropping the callback keeps a broken-off run from reporting its end later.
    runEndCallback = {};
    SetCutting(false);
    HideRunEffects();
    // The tweens run apart from the coroutines, so without this the mower would glide on to the
    // last point it was sent to.
    engine::Tween::Kill(gameObject());
}

void MowerItem::HideRunEffects() {
    SetShown(effectGrassCut, false);
    SetShown(effectSmoke1, false);
    SetShown(effectSmoke2, false);
}

void MowerItem::OnTriggerEnter(engine::Collider& other) {
    // Grass leaves before hasCollision is set, so cutting tufts does not count as hitting
    // something.
    if (other.gameObject().GetComponent<GrassItem>()) {
        ThrowClippings(other.transform());
        return;
    }
    const LayerManager& layers = LayerManager::Instance();
    const int layer = other.gameObject().layer();
    if (layer != layers.LayerId_Wall && layer != layers.LayerId_ExitWall && layer != layers.LayerId_Role) return;
    // Where two walls meet, the first contact raises the count from 0 to 1 and is handled, and the
    // second raises it to 2 and is skipped. A wall counts as a new bounce only after the exits
    // have brought the count back to 0.
    if (layer == layers.LayerId_Wall && wallContacts++ > 0) return;
    hasCollision = true;
    rkFW::SoundVibrationManager& feedback = rkFW::SoundVibrationManager::Instance();
    feedback.VibrateByPlatform();
    // The exit wall sets hasCollision and vibrates, but makes no sound or smoke and leaves
    // colliderNum alone.
    if (layer == layers.LayerId_ExitWall) return;
    // A bystander's hit has its own sound, played by the bystander.
    if (layer == layers.LayerId_Wall) feedback.PlaySound("bounce", 1.0f);
    const bool firstHit = colliderNum == 0;
    ++colliderNum;
    // The first hit shows effectSmoke1; each later one hides it and plays effectSmoke2, which Puff
    // restarts if it is already showing.
    SetShown(firstHit ? effectSmoke2 : effectSmoke1, false);
    Puff(firstHit ? effectSmoke1 : effectSmoke2);
    PuffHitSmoke(other.transform());
}

void MowerItem::OnTriggerExit(engine::Collider& other) {
    // The check for zero matters because SetCutting resets the count: an exit arriving after that
    // would make it negative, and two overlapping walls could then both count as bounces.
    if (other.gameObject().layer() == LayerManager::Instance().LayerId_Wall && wallContacts > 0) --wallContacts;
}

void MowerItem::Puff(const engine::Ref<engine::GameObject>& smoke) {
    if (!smoke) return;
    if (!smoke->activeSelf()) {
        smoke->SetActive(true);  // showing it plays it
    } else if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
    }
}

void MowerItem::PuffHitSmoke(const engine::Transform& hit) const {
    const engine::Vector3 centre = transform().position();
    engine::Vector3 towardHit = hit.position() - centre;
    // Flattened before normalizing, so a height difference does not shorten the sideways offset.
    // With the mower at the origin, radius 2 and a hit object at (3, 1, 4), the puff appears at
    // (1.2, 0, 1.6).
    towardHit.y = 0;
    const float radius = sphereCollider ? sphereCollider->radius : 0;
    engine::Vector3 at = centre + towardHit.normalized() * radius;
    at.y = 0;
    rkFW::EffectPoolManager::Instance().ShowEffect(GameEffects::HitSmoke, at, hitSmokeSeconds);
}

void MowerItem::ThrowClippings(const engine::Transform& tuft) {
    const float now = engine::Time::time();
    // One throw covers the tufts entered within the interval: with 0.1 seconds, a throw at 5.0
    // makes a tuft at 5.05 throw nothing.
    if (now < nextClippingsTime) return;
    rkFW::EffectObject* clippings = rkFW::EffectPoolManager::Instance().GetEffect(GameEffects::GrassClippings);
    // Leaves before nextClippingsTime moves on, so when no effect is available the next tuft tries
    // again at once.
    if (!clippings) return;
    nextClippingsTime = now + clippingsInterval;
    engine::Vector3 at = tuft.position();
    at.y = 0;
    clippings->transform().SetPosition(at);
    // The template throws along its own backward axis; facing the mower's way puts that behind it.
    clippings->transform().SetRotation(transform().rotation());
    clippings->Show(clippingsSeconds);
}
