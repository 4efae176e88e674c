#include "engine/physics/internal/RayCaster.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ColliderSet.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {
namespace {

// Upper bound for the broadphase part of a cast of unlimited length.
constexpr float LongestRay = 1e7f;
// A cast tests its layers' colliders directly when they are at most this share of all colliders:
// one exact test costs about as much as a few of the broadphase's box tests.
constexpr size_t DirectShare = 8;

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
    uint64_t looked = 0;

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
        ++looked;
        if (!(query.layerMask >> record->layer & 1) || (record->isTrigger && !hitTriggers)) return;
        if (auto hit = record->volume.Raycast(query.origin, query.direction, query.maxDistance))
            found.push_back({hit->distance, hit->normal, record});
    }
};

/// Whether the colliders on the mask's layers are few enough to be tested one by one.
bool FewOnLayers(const ColliderSet& colliders, int32_t layerMask) {
    size_t onLayers = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (layerMask >> layer & 1) onLayers += colliders.OnLayer(layer).size();
    return onLayers * DirectShare <= colliders.PlacedCount();
}

}  // namespace

std::vector<RaycastHit> RayCaster::Cast(btBroadphaseInterface& broadphase, const ColliderSet& colliders,
                                        RayQuery query, bool hitTriggers, bool nearestOnly, uint64_t& looked) {
    std::vector<RaycastHit> hits;
    query.direction = query.direction.normalized();
    if (query.direction == Vector3::zero() || !(query.maxDistance > 0)) return hits;
    float length = std::min(query.maxDistance, LongestRay);
    RayCollector collector(query, length, hitTriggers);
    if (FewOnLayers(colliders, query.layerMask)) {
        for (int layer = 0; layer < 32; ++layer) {
            if (!(query.layerMask >> layer & 1)) continue;
            for (ColliderRecord* record : colliders.OnLayer(layer)) {
                // A body's solid parts are in the broadphase only while the body is in the world.
                if (record->role == ColliderRecord::Role::Part && !record->owner->inWorld) continue;
                collector.Test(record);
            }
        }
    } else {
        broadphase.rayTest(ToBullet(query.origin), ToBullet(query.origin + query.direction * length), collector);
    }
    looked += collector.looked;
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
