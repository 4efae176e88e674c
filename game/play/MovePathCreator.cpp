#include "game/play/MovePathCreator.h"

#include <algorithm>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Ray.h"
#include "game/play/DoorItem.h"
#include "game/play/LayerManager.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/SimpleConfig.h"

namespace {
// Every ray of a path reaches this far.
constexpr float rayLength = 100;
// A ray that meets neither a wall nor an exit wall ends this far beyond its start.
constexpr float openEndLength = 30;
// Bounces leaving closer than this to the wall's normal are bent when the angle limit is on.
constexpr float headOnAngle = 20;
// The aim line floats above the grass tufts.
constexpr float lineHeight = 1.5f;

engine::Vector3 RotateAboutUp(engine::Vector3 direction, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * direction;
}

float CuttingRadius() {
    const SimpleConfig* config = SimpleConfig::Instance();
    return config ? config->mowerColliderRadius : 0.0f;
}

// Turns a near head-on bounce further from the normal, to the side it already leans to.
engine::Vector3 CorrectAngle(engine::Vector3 direction, engine::Vector3 normal) {
    const SimpleConfig* config = SimpleConfig::Instance();
    if (!config) return direction;
    const float side = direction.z * normal.x - direction.x * normal.z;
    const float correction = engine::Random::Range(config->MinAngleCorrection, config->MaxAngleCorrection);
    return RotateAboutUp(direction, side > 0 ? -correction : correction);
}
}  // namespace

void MovePathCreator::Fields(engine::FieldVisitor& visitor, MovePathCreator& creator) {
    visitor.Field("reflectNum", creator.reflectNum);
}

void MovePathCreator::Awake() { lineRenderer = GetComponent<engine::LineRenderer>(); }

void MovePathCreator::Update() {
    if (isRefresh) RefreshLine();
}

void MovePathCreator::RefreshLine() {
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 forward = transform().forward();
    ReflectList = GetWallReflect(origin, forward, reflectNum, false);
    // The mower meets the gate only on its first segment: a gate behind the first bounce (or
    // beyond the exit) is not passed untouched, so it gets no fan and will not split.
    const float firstSegment = engine::Vector3::Distance(ReflectList[0], ReflectList[1]);
    const int32_t doorLayer = LayerManager::Instance().LayerMask_Door;
    const auto doorHit =
        engine::Physics::Raycast(origin, forward, firstSegment, doorLayer, engine::QueryTriggerInteraction::Collide);
    DoorItem* door = doorHit ? doorHit->collider->GetComponent<DoorItem>() : nullptr;
    if (door) {
        door->SetRay(doorHit->point, engine::Ray{origin, forward}, reflectNum);
    } else if (LevelSceneMgr* level = LevelSceneMgr::Instance(); level && level->doorItem) {
        level->doorItem->ClearDoorLine();
    }
    if (!lineRenderer) return;
    for (engine::Vector3& point : ReflectList) point.y = lineHeight;
    lineRenderer->positions = ReflectList;
}

void MovePathCreator::ShowPath(bool value) {
    if (!lineRenderer) return;
    if (value) {
        lineRenderer->positions = ReflectList;
    } else {
        lineRenderer->positions.clear();
    }
}

std::vector<engine::Vector3> MovePathCreator::GetPath() const {
    std::vector<engine::Vector3> path = ReflectList;
    for (engine::Vector3& point : path) point.y = 0;
    return path;
}

std::vector<engine::Vector3> MovePathCreator::GetWallReflect(engine::Vector3 startPos, engine::Vector3 direction,
                                                             int32_t hitCount, bool angleLimit) {
    const LayerManager& layers = LayerManager::Instance();
    std::vector<engine::Vector3> path{startPos};
    engine::Vector3 origin = startPos;
    engine::Vector3 heading = direction;
    for (int32_t bounce = 0;; ++bounce) {
        const auto wallHit = engine::Physics::Raycast(origin, heading, rayLength, layers.LayerMask_Wall,
                                                      engine::QueryTriggerInteraction::Collide);
        if (!wallHit) {
            const auto exitHit = engine::Physics::Raycast(origin, heading, rayLength, layers.LayerMask_ExitWall,
                                                          engine::QueryTriggerInteraction::Collide);
            if (!exitHit) {
                path.push_back(path.back() + heading * openEndLength);
                return path;
            }
            // A mower leaving the lawn stops where its cutting volume meets the exit wall. The
            // near exit wall stands just beyond that volume's reach from the mower's starting
            // place, so a run leaving the lawn ends back on its near edge, not out on the sand.
            const engine::Vector3 along = heading.normalized();
            const float facing = -engine::Vector3::Dot(along, exitHit->normal);
            const float stopShort =
                facing > 0 ? std::min(CuttingRadius() / facing, exitHit->distance) : exitHit->distance;
            path.push_back(exitHit->point - along * stopShort);
            return path;
        }
        path.push_back(wallHit->point);
        const engine::Vector3 normal = wallHit->normal;
        heading = engine::Vector3::Reflect(heading, normal);
        if (angleLimit && engine::Vector3::Angle(heading, normal) < headOnAngle) {
            heading = CorrectAngle(heading, normal);
        }
        origin = wallHit->point;
        if (bounce + 1 > hitCount) return path;
    }
}
