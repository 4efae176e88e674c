#include "engine/physics/internal/RayCaster.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {
namespace {

// Upper bound for the broadphase part of a cast of unlimited length.
constexpr float LongestRay = 1e7f;

/// Collects the colliders whose broadphase boxes a ray crosses and tests each exactly.
struct RayCollector : btBroadphaseRayCallback {
    struct Found {
        float distance;
        Vector3 normal;
        ColliderRecord* record;
    };

    RayQuery query;
    bool hitTriggers = true;
    std::vector<Found> found;

    RayCollector(const RayQuery& ray, float broadphaseLength, bool triggers) : query(ray), hitTriggers(triggers) {
        for (int i = 0; i < 3; ++i) {
            float d = ray.direction[i];
            m_rayDirectionInverse[i] = d == 0 ? BT_LARGE_FLOAT : 1 / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = broadphaseLength;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (KindOf(*object) == ObjectKind::Collider) {
            Test(static_cast<ColliderRecord*>(object->getUserPointer()));
        } else if (KindOf(*object) == ObjectKind::Body) {
            for (ColliderRecord* part : static_cast<BodyRecord*>(object->getUserPointer())->parts) Test(part);
        }
        return true;
    }

    void Test(ColliderRecord* record) {
        if (!(query.layerMask >> record->layer & 1) || (record->isTrigger && !hitTriggers)) return;
        if (auto hit = record->volume.Raycast(query.origin, query.direction, query.maxDistance))
            found.push_back({hit->distance, hit->normal, record});
    }
};

}  // namespace

std::vector<RaycastHit> RayCaster::Cast(btBroadphaseInterface& broadphase, RayQuery query, bool hitTriggers,
                                        bool nearestOnly) {
    std::vector<RaycastHit> hits;
    query.direction = query.direction.normalized();
    if (query.direction == Vector3::zero() || !(query.maxDistance > 0)) return hits;
    float length = std::min(query.maxDistance, LongestRay);
    RayCollector collector(query, length, hitTriggers);
    broadphase.rayTest(ToBullet(query.origin), ToBullet(query.origin + query.direction * length), collector);
    auto& found = collector.found;
    auto nearer = [](const RayCollector::Found& a, const RayCollector::Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.record->collider->GetInstanceID() < b.record->collider->GetInstanceID();
    };
    std::sort(found.begin(), found.end(), nearer);
    if (nearestOnly && found.size() > 1) found.resize(1);
    for (const RayCollector::Found& f : found) {
        BodyRecord* owner = f.record->owner;
        hits.push_back({.point = query.origin + query.direction * f.distance,
                        .normal = f.normal,
                        .distance = f.distance,
                        .collider = f.record->collider,
                        .rigidbody = owner ? owner->rigidbody : nullptr,
                        .transform = owner ? owner->transform : f.record->transform});
    }
    return hits;
}

}  // namespace engine
