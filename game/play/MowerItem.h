#pragma once
// The lawn mower: runs a path segment by segment, cutting the grass its cutting volume touches,
// puffs smoke on hits, and at the path's end sinks with an explosion (unless the level is already
// won) before it reports the end of its run with its identity number. The main mower returns to
// its start for the next shot; split clones run once and are destroyed.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class Renderer;
class SphereCollider;
class Transform;
}  // namespace engine

class MovePathCreator;

class MowerItem : public engine::Behaviour {
public:
    using RunEndCallback = engine::Delegate<void(int32_t)>;

    /// Seconds a hit's pooled puff of smoke stays, where the hit was.
    float hitSmokeSeconds = 1.2f;
    /// Seconds a throw of pooled grass clippings stays.
    float clippingsSeconds = 0.8f;
    /// Least seconds between two throws of clippings. A shot cuts hundreds of tufts: a throw for
    /// each would bury the lawn in green and keep hundreds of effects alive at once.
    float clippingsInterval = 0.06f;

    static void Fields(engine::FieldVisitor& visitor, MowerItem& mower);

    /// Finds the child parts, fires the explosion's particles once and hides every effect.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Runs the path the aim line shows; `runEndCallback` hears the identity number once at the end.
    void StartRun(RunEndCallback runEndCallback);
    /// Runs `path` (at least two points); used for the split clones.
    void StartRun(std::vector<engine::Vector3> path, RunEndCallback runEndCallback);
    /// Puts the main mower at readyPos, then after `delayTime` seconds slides it to startPos over
    /// 2 seconds; `callBack` (may be empty) is called once it stands there.
    void GetReady(float delayTime, engine::Delegate<void()> callBack);
    /// Stops the run (it never reports), its return and every tween of the mower, where it is; the
    /// cutting volume goes off.
    void StopMove();

    /// The player's mower; false for split clones.
    bool IsMain() const { return isMain; }
    void SetIsMain(bool value) { isMain = value; }
    /// The mower has touched a wall, an exit wall or a bystander since its run began.
    bool isHasCollision() const { return hasCollision; }
    /// Hits on walls and bystanders since the last GetReady; a bounce is one hit, however many
    /// wall blocks it touches.
    int32_t ColliderNum() const { return colliderNum; }
    /// The number that run-end reports carry: unique among live objects.
    int32_t IdentityNumber() const;
    /// The points of the current or last run.
    const std::vector<engine::Vector3>& Path() const { return path; }

    static constexpr engine::Vector3 startPos{0, 0, -16};
    static constexpr engine::Vector3 readyPos{0, 0, -25};

private:
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<MovePathCreator> pathCreator;
    std::vector<engine::Vector3> path;
    RunEndCallback runEndCallback;
    engine::Ref<engine::GameObject> effectBomb;
    engine::Ref<engine::GameObject> effectGrassCut;
    engine::Ref<engine::GameObject> effectSmoke1;
    engine::Ref<engine::GameObject> effectSmoke2;
    engine::Ref<engine::Renderer> mowerRenderer;
    engine::Coroutine moveCoroutine;
    engine::Coroutine readyCoroutine;
    bool isMain = true;
    bool hasCollision = false;
    int32_t colliderNum = 0;
    // Wall blocks the cutting volume touches now. Each block is its own volume and a bounce
    // touches several at once, so only the first touch after touching none is a hit.
    int32_t wallContacts = 0;
    // Game time from which the next cut tuft throws clippings.
    float nextClippingsTime = 0;

    engine::Routine MowerMove();
    engine::Routine MoveToStart(float delayTime, engine::Delegate<void()> callBack);
    void ReportRunEnd();
    /// The cutting volume is live only during a run: at its starting place the mower overlaps the
    /// lawn's first row, which it must not cut before the shot.
    void SetCutting(bool cutting);
    void HideRunEffects();
    /// Shows a smoke effect with a fresh puff, also when it is already shown.
    static void Puff(const engine::Ref<engine::GameObject>& smoke);
    /// A pooled puff where the cutting volume meets `hit`, left behind as the mower goes on.
    void PuffHitSmoke(const engine::Transform& hit) const;
    /// Pooled clippings thrown out behind the mower from the tuft it cuts, now and then.
    void ThrowClippings(const engine::Transform& tuft);
};
