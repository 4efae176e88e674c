/*
 * Keeps a Bullet world in step with the engine's colliders, bodies and joints. Adding a component
 * only creates a record; its Bullet objects are made or redone at the next step, cast or
 * SyncTransforms. A step scans the static colliders, syncs bodies, then colliders, then joints,
 * rebuilds the bodies marked for it, simulates, writes poses and velocities back and reports
 * trigger overlaps. Records point at components and at each other by raw pointer, so each removal
 * must first unhook the record from Bullet and from the lists that name it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/Volume.h"

namespace engine {
namespace {

// What a Bullet object's user pointer holds, by its user index.
constexpr int KindCollider = 1;  // a ColliderRecord: a static collider or a trigger following a body
constexpr int KindBody = 2;      // a BodyRecord: a Rigidbody with its solid colliders as compound children
constexpr int KindGround = 3;    // the ground plane

// Bullet's convex tests degenerate on zero sizes; smaller volumes are built at this size.
constexpr float MinimumExtent = 1e-4f;
// Upper bound for the broadphase part of a cast of unlimited length.
constexpr float LongestRay = 1e7f;
// Floor for a dynamic body's mass: Bullet takes mass 0 for a static body, and ApplyQueuedForces
// divides by the inverse mass.
constexpr float MinimumMass = 1e-7f;

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

// Layer n becomes bit n of Bullet's filter group: layer 3 gives 8. The shift is unsigned because
// layer 31 lands on the top bit.
int GroupOf(int layer) { return static_cast<int>(1u << layer); }

// Leaves out position and rotation, so a plain move keeps its Bullet shape and only another kind,
// dimension or axis makes Refresh build a new one.
bool SameSize(const Volume& a, const Volume& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.axis == b.axis;
}

std::unique_ptr<btCollisionShape> MakeShape(const Volume& volume) {
    float radius = std::max(volume.radius, MinimumExtent);
    switch (volume.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = volume.halfExtents;
            auto box = std::make_unique<btBoxShape>(btVector3(std::max(half.x, MinimumExtent),
                                                              std::max(half.y, MinimumExtent),
                                                              std::max(half.z, MinimumExtent)));
            // The default margin rounds the edges, and overlaps would then disagree with the box.
            box->setMargin(0);
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet measures a capsule between the centres of its caps. A halfHeight of 0.5 with
            // radius 0.5 gives a height of 1 here and a capsule 2 long from end to end.
            float height = 2 * volume.halfHeight;
            if (volume.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
            if (volume.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
            return std::make_unique<btCapsuleShape>(radius, height);
        }
    }
    return nullptr;
}

// Counts the ancestors, 0 for a root object; WriteBack sorts by it to move parents before
// children.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Owns the single world. It is null until PhysicsWorld::Current makes one and again after the
// application's shutdown hook has reset it.
std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}

// Removes one entry at most. The unlinked lists rely on this: two joints between the same bodies
// leave two entries, and taking down one joint must leave the other's in place.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) list.erase(at);
}

}  // namespace

struct BodyRecord;

// The world's side of one collider. Layer, trigger flag and volume are as last applied, and
// Refresh compares them with the collider's present ones. The three positions below are corrected
// whenever a swap moves the record, so that taking it out of a list needs no search.
struct ColliderRecord {
    enum class Role {
        Unplaced,  // not in Bullet yet (or taken out to be placed again)
        Static,    // its own static object
        Follower,  // a trigger with its own kinematic object, placed from its transform
        Part,      // a solid collider: a child shape of its body's compound
    };

    Collider* collider;
    Transform* transform;
    Role role = Role::Unplaced;
    BodyRecord* owner = nullptr;
    int layer = 0;
    bool isTrigger = false;
    Volume volume;
    // The transform's version when the volume was last read; a different number there means that
    // the collider has to be refreshed.
    uint64_t version = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Follower
    // Part: the volume's pose in its body's frame.
    Vector3 offsetPosition;
    Quaternion offsetRotation;
    size_t index = 0;            // in Impl::colliders
    size_t slot = 0;             // in Impl::statics (Static) or Impl::movers (Follower, Part)
    size_t queueSlot = SIZE_MAX;  // in Impl::queue, when waiting there
};

/// A static collider's entry in the per-step scan: everything the scan reads, side by side.
struct StaticSlot {
    Transform* transform;
    // A copy of the record's version. Refresh must write both, or the scan would refresh the
    // collider again at each step.
    uint64_t version;
    ColliderRecord* record;
};

// The world's side of a Rigidbody. The Bullet body is null from AddBody until the first sync, so
// code that can run in between has to check it or inWorld.
struct BodyRecord {
    Rigidbody* rigidbody;
    Transform* transform;
    uint64_t version = 0;
    // The Rigidbody's fields as last applied.
    bool kinematic = true;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;

    // False leaves out the compound's own tree of child boxes. The compound is declared before the
    // body, so it is destroyed after the body that points to it.
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    /// The pose last written to the transform; a body at rest is not written again.
    btTransform written = btTransform::getIdentity();
    /// The compound's children, group or mass changed: the body is built and added again.
    bool rebuild = true;
    std::vector<ColliderRecord*> parts;      // in compound child order
    std::vector<ColliderRecord*> followers;  // trigger colliders moving with the body
    std::vector<BodyRecord*> unlinked;       // bodies it must not collide with (joints), once per joint
    size_t index = 0;
};

// The world's side of a joint. While a constraint exists, settings, own and connected are what it
// was built from; without one, both body pointers are null. The warned flag is never cleared, so
// the missing-body message appears once per registration.
struct JointRecord {
    Joint* joint;
    JointSettings settings;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    bool warned = false;
    size_t index = 0;
};

namespace {

/// Decides which broadphase pairs Bullet looks at closely: only pairs that can push something or
/// report a trigger, so thousands of static volumes never meet each other.
struct PairFilter : btOverlapFilterCallback {
    struct Side {
        const BodyRecord* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        bool ground = false;
    };

    // Reads what the filter needs through the user index and pointer set when the object was made.
    // A static collider has no body, and a trigger following a dynamic body does not count as
    // dynamic itself.
    static Side Describe(const btBroadphaseProxy* proxy) {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (object->getUserIndex()) {
            case KindCollider: {
                auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
                return {.body = record->owner, .trigger = record->isTrigger};
            }
            case KindBody: {
                auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
                return {.body = body, .dynamic = !body->kinematic};
            }
            default: return {.ground = true};
        }
    }

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        // Both sides have to accept each other: the layer bits of one must appear in the mask of
        // the other, and the reverse.
        if (!(first->m_collisionFilterGroup & second->m_collisionFilterMask) ||
            !(second->m_collisionFilterGroup & first->m_collisionFilterMask))
            return false;
        Side a = Describe(first);
        Side b = Describe(second);
        // The ground is there only to hold up dynamic bodies; triggers and kinematic bodies never
        // pair with it.
        if (a.ground || b.ground) return a.dynamic || b.dynamic;
        // Two static colliders never pair, even if one is a trigger, so a trigger without a body
        // reports only volumes that belong to a Rigidbody.
        if (!a.body && !b.body) return false;
        // Parts and triggers of one body do not meet each other.
        if (a.body == b.body) return false;
        // Of two solid volumes at least one must be dynamic, since otherwise neither could be
        // pushed and there is no trigger to report.
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
        // Joints enter each body in the other's list, so searching one list is enough. As a
        // follower counts under its body, this also silences triggers carried by linked bodies.
        if (a.body && b.body &&
            std::find(a.body->unlinked.begin(), a.body->unlinked.end(), b.body) != a.body->unlinked.end())
            return false;
        return true;
    }
};

/// Collects the colliders whose broadphase boxes a ray crosses and tests each exactly.
struct RayCollector : btBroadphaseRayCallback {
    struct Found {
        float distance;
        Vector3 normal;
        ColliderRecord* record;
    };

    PhysicsWorld::RayQuery query;
    bool hitTriggers = true;
    std::vector<Found> found;

    RayCollector(const PhysicsWorld::RayQuery& ray, float broadphaseLength, bool triggers)
        : query(ray), hitTriggers(triggers) {
        // Bullet's box test wants the inverse direction and its signs. A zero component gets a
        // huge inverse instead of a division by zero: direction (0, -1, 0) gives (BT_LARGE_FLOAT,
        // -1, BT_LARGE_FLOAT), with only the y sign set.
        for (int i = 0; i < 3; ++i) {
            float d = ray.direction[i];
            m_rayDirectionInverse[i] = d == 0 ? BT_LARGE_FLOAT : 1 / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = broadphaseLength;
    }

    // A body has a single box around its whole compound, so each of its parts is tested on its
    // own. The ground matches neither kind and is passed over. The search never stops early, as
    // boxes need not come in order of distance.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == KindCollider) {
            Test(static_cast<ColliderRecord*>(object->getUserPointer()));
        } else if (object->getUserIndex() == KindBody) {
            for (ColliderRecord* part : static_cast<BodyRecord*>(object->getUserPointer())->parts) Test(part);
        }
        return true;
    }

    void Test(ColliderRecord* record) {
        // The shift brings the collider's layer down to bit 0. A mask of 5 (binary 101) lets
        // layers 0 and 2 through and stops layer 1.
        if (!(query.layerMask >> record->layer & 1) || (record->isTrigger && !hitTriggers)) return;
        // The exact test uses the engine's own volume, not the Bullet shape, so margins and
        // minimum sizes do not change the hit.
        if (auto hit = record->volume.Raycast(query.origin, query.direction, query.maxDistance))
            found.push_back({hit->distance, hit->normal, record});
    }
};

}  // namespace

// Members are destroyed in reverse order, so the declarations matter: the Bullet world comes after
// the dispatcher, broadphase and solver it points to, and the records come after the world.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    CollisionMatrix matrix;
    TriggerTracker triggers;
    Vector3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<StaticSlot> statics;
    std::vector<ColliderRecord*> movers;
    /// Colliders to (re)build before the next step or cast.
    std::vector<ColliderRecord*> queue;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::unique_ptr<btStaticPlaneShape> groundShape;
    std::unique_ptr<btCollisionObject> ground;
    std::optional<float> groundHeight;

    Impl() {
        // A box landing flat on the ground otherwise gets one contact point per step, at whichever
        // corner is deepest, and spins about it. (Convex pairs are left alone: the extra passes
        // would run for every trigger pair at every step.)
        configuration.setPlaneConvexMultipointIterations();
        // Objects that did not move keep their boxes; the step refreshes the ones that did.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBullet(gravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    // The records die before the Bullet world, so everything is taken out of it first, constraints
    // ahead of the bodies they join. Clearing each component's record_ keeps its later disabling
    // or destruction from reaching for a record that is gone.
    ~Impl() {
        triggers.Clear();
        for (auto& joint : joints) {
            if (joint->constraint) world.removeConstraint(joint->constraint.get());
            joint->joint->record_ = nullptr;
        }
        for (auto& record : colliders) {
            if (record->object) world.removeCollisionObject(record->object.get());
            record->collider->record_ = nullptr;
        }
        for (auto& body : bodies) {
            if (body->inWorld) world.removeRigidBody(body->body.get());
            body->rigidbody->record_ = nullptr;
        }
        if (ground) world.removeCollisionObject(ground.get());
    }

    // --- colliders -----------------------------------------------------------------------------

    void Queue(ColliderRecord& record) {
        // queueSlot doubles as the membership mark: SIZE_MAX means not waiting. A collider queued
        // several times is thus refreshed once.
        if (record.queueSlot != SIZE_MAX) return;
        record.queueSlot = queue.size();
        queue.push_back(&record);
    }

    // The last entry takes the freed place and learns its new slot: removing A from A, B, C leaves
    // C, B. The record's own slot is cleared last, because the record may itself be that last
    // entry.
    void Unqueue(ColliderRecord& record) {
        if (record.queueSlot == SIZE_MAX) return;
        queue[record.queueSlot] = queue.back();
        queue[record.queueSlot]->queueSlot = record.queueSlot;
        queue.pop_back();
        record.queueSlot = SIZE_MAX;
    }

    // A slot is a place in movers or in statics, depending on the role, and has no value for "in
    // neither". Only the matching remove function may be called, and only while the record is in
    // that list.
    void AddMover(ColliderRecord& record) {
        record.slot = movers.size();
        movers.push_back(&record);
    }

    void RemoveMover(ColliderRecord& record) {
        movers[record.slot] = movers.back();
        movers[record.slot]->slot = record.slot;
        movers.pop_back();
    }

    void AddStatic(ColliderRecord& record) {
        record.slot = statics.size();
        statics.push_back({record.transform, record.version, &record});
    }

    void RemoveStatic(ColliderRecord& record) {
        statics[record.slot] = statics.back();
        statics[record.slot].record->slot = record.slot;
        statics.pop_back();
    }

    /// Takes the collider out of Bullet; its record stays.
    void Detach(ColliderRecord& record) {
        // The role tells where the collider is hooked in, and each case undoes what Attach did for
        // it.
        switch (record.role) {
            case ColliderRecord::Role::Unplaced: return;
            case ColliderRecord::Role::Static:
                world.removeCollisionObject(record.object.get());
                RemoveStatic(record);
                break;
            case ColliderRecord::Role::Follower:
                world.removeCollisionObject(record.object.get());
                EraseOne(record.owner->followers, &record);
                RemoveMover(record);
                break;
            case ColliderRecord::Role::Part:
                // A part has no Bullet object of its own, only its shape in the compound. The
                // body's mass, filter bits and child order still describe the old set of parts, so
                // it is marked for Rebuild.
                record.owner->compound.removeChildShape(record.shape.get());
                EraseOne(record.owner->parts, &record);
                record.owner->rebuild = true;
                RemoveMover(record);
                break;
        }
        // Freed only now that neither the world nor a compound points to them, and the object
        // before the shape it uses.
        record.object.reset();
        record.shape.reset();
        record.role = ColliderRecord::Role::Unplaced;
        record.owner = nullptr;
    }

    void AddObject(ColliderRecord& record) {
        // The group is the collider's own layer bit; the mask is read from the layer matrix at
        // this moment, so a later change of the matrix needs the object added again (see
        // Refilter).
        world.addCollisionObject(record.object.get(), GroupOf(record.layer),
                                 static_cast<int>(matrix.MaskOf(record.layer)));
    }

    // Expects a detached record whose layer, trigger flag and volume are already set, as Refresh
    // leaves it. A part only joins its owner's list, and its shape enters the compound in Rebuild;
    // the other roles get a collision object of their own.
    void Attach(ColliderRecord& record, ColliderRecord::Role role, BodyRecord* owner) {
        record.role = role;
        record.owner = owner;
        record.shape = MakeShape(record.volume);
        if (role == ColliderRecord::Role::Part) {
            SetOffset(record);
            owner->parts.push_back(&record);
            owner->rebuild = true;
            AddMover(record);
            return;
        }
        record.object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *record.object;
        object.setCollisionShape(record.shape.get());
        object.setWorldTransform(Pose(record.volume.position, record.volume.rotation));
        // Set before the object is added: adding can form pairs at once, and the pair filter reads
        // the record through these two.
        object.setUserIndex(KindCollider);
        object.setUserPointer(&record);
        // A trigger still gets contact points, which Overlaps reads, but Bullet does not push
        // anything apart because of them.
        int response = record.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (role == ColliderRecord::Role::Static) {
            object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
            // Bullet skips pairs in which neither object is active, so static colliders cost no
            // close tests against sleeping bodies.
            object.setActivationState(ISLAND_SLEEPING);
            AddObject(record);
            AddStatic(record);
        } else {
            object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
            // A follower stays active for good, so its pairs are tested even when the other object
            // is asleep.
            object.forceActivationState(DISABLE_DEACTIVATION);
            AddObject(record);
            owner->followers.push_back(&record);
            AddMover(record);
        }
    }

    /// The volume's pose in its body's frame, from the local placements between the collider and
    /// the body: exact, so a body writing its own transform back does not disturb it.
    void SetOffset(ColliderRecord& record) {
        Vector3 position = record.collider->center;
        Quaternion rotation = Quaternion::identity();
        // Each level scales, turns and then shifts the point. A center of (1, 0, 0) on an
        // unrotated child at (0, 2, 0) with scale 2 becomes (2, 2, 0); a body scale of 3 then
        // makes it (6, 6, 0). When collider and body share an object the loop does nothing.
        for (const Transform* t = record.transform; t != record.owner->transform; t = t->parent()) {
            position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
            rotation = t->localRotation() * rotation;
        }
        // A Bullet body has no scale, so the body's own scale is worked into the offset.
        position = Vector3::Scale(record.owner->transform->lossyScale(), position);
        // When the whole body moves, its parts are refreshed but their offsets stay the same; the
        // test spares the body a rebuild then.
        if (position != record.offsetPosition || rotation != record.offsetRotation) {
            record.offsetPosition = position;
            record.offsetRotation = rotation;
            record.owner->rebuild = true;
        }
    }

    /// Brings the collider's Bullet side in line with the collider: its body, layer, shape and
    /// placement. Only what changed is redone.
    void Refresh(ColliderRecord& record) {
        // Done first, so that the loop in Sync, which refreshes the last entry until the queue is
        // empty, gets shorter each time.
        Unqueue(record);
        Collider& collider = *record.collider;
        Rigidbody* rigidbody = collider.attachedRigidbody();
        BodyRecord* owner = rigidbody ? rigidbody->record_ : nullptr;
        // Under a body, a trigger needs its own object because contact response is switched per
        // object, not per child of a compound. Solid colliders can share the body's.
        auto role = !owner ? ColliderRecord::Role::Static
                           : (collider.isTrigger ? ColliderRecord::Role::Follower : ColliderRecord::Role::Part);
        int layer = collider.gameObject().layer();
        ColliderShape shape = collider.Shape();
        Volume volume = Volume::Of(shape, *record.transform);
        // An Unplaced record never has the wanted role, so a new collider, or one released by a
        // removed body, takes this path.
        bool rebuilt = role != record.role || owner != record.owner || layer != record.layer ||
                       collider.isTrigger != record.isTrigger || !SameSize(volume, record.volume);
        if (rebuilt) {
            if (shape.kind == ColliderShape::Kind::Capsule && (shape.direction < 0 || shape.direction > 2)) {
                Log::Warning(fmt::format("CapsuleCollider on '{}' has direction {}; it must be 0, 1 or 2 (x, y, z): "
                                         "using 1",
                                         collider.name(), shape.direction));
            }
            // Detach still needs the old role and owner, while Attach reads the layer, trigger
            // flag and volume, so these are stored between the two.
            Detach(record);
            record.layer = layer;
            record.isTrigger = collider.isTrigger;
            record.volume = volume;
            Attach(record, role, owner);
        } else if (volume != record.volume) {
            record.volume = volume;
            if (record.object) {
                record.object->setWorldTransform(Pose(volume.position, volume.rotation));
                // The step does not refresh the boxes of inactive objects, so a moved static
                // collider would otherwise be looked for at its old place.
                world.updateSingleAabb(record.object.get());
            } else {
                SetOffset(record);
            }
        }
        record.version = record.transform->version();
        // Attach copied the earlier version into the slot; without this line the next scan would
        // take the collider for moved.
        if (record.role == ColliderRecord::Role::Static) statics[record.slot].version = record.version;
        // Stored at each refresh, also when nothing was rebuilt: ChangedSinceBuilt compares
        // against these, and a stale shape would have a mover refreshed at each sync.
        collider.builtShape_ = shape;
        collider.builtTrigger_ = collider.isTrigger;
        collider.builtLayer_ = layer;
    }

    /// Takes the collider out of Bullet and back in with the current layer matrix.
    void Refilter(ColliderRecord& record) {
        // A part has no object to add again, so its whole body is rebuilt. An unplaced record has
        // neither object nor owner and reads the matrix when it is attached.
        if (record.object) {
            world.removeCollisionObject(record.object.get());
            AddObject(record);
        } else if (record.owner) {
            record.owner->rebuild = true;
        }
    }

    void RemoveCollider(Collider& collider) {
        ColliderRecord* record = collider.record_;
        Detach(*record);
        Unqueue(*record);
        size_t index = record->index;
        // This frees the record, here or in pop_back if it is the last one, so it had to leave
        // Bullet and the queue before, and its index was copied.
        colliders[index] = std::move(colliders.back());
        colliders[index]->index = index;
        colliders.pop_back();
        collider.record_ = nullptr;
        // After the record is gone, so that a handler may even enable the collider again.
        triggers.Remove(collider);
    }

    // --- bodies --------------------------------------------------------------------------------

    void QueueCollidersUnder(Rigidbody& rigidbody) {
        // The new body may take over colliders that were static or belonged to a body further up.
        // Refresh looks for the nearest body again and moves each to its new role.
        for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>(true))
            if (collider->record_) Queue(*collider->record_);
    }

    // Starts with mass 0 and then applies the real placement, properties and kind. The body is not
    // added to the world here: its rebuild flag starts as true, and Sync adds it through Rebuild
    // once its parts are known.
    void CreateBody(BodyRecord& record) {
        Rigidbody& rigidbody = *record.rigidbody;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &record.compound);
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserIndex(KindBody);
        record.body->setUserPointer(&record);
        PlaceBody(record);
        record.kinematic = rigidbody.isKinematic;
        ApplyProperties(record, true);
        SetKind(record);
    }

    void PlaceBody(BodyRecord& record) {
        btTransform pose = Pose(record.transform->position(), record.transform->rotation());
        record.body->setWorldTransform(pose);
        // A kinematic body keeps its earlier interpolation pose, because Bullet derives its speed
        // from the way between the two: 1 unit in a step of 0.02 seconds is a speed of 50.
        if (!record.kinematic) {
            // Moved by hand: a jump, not a motion the next kinematic step should turn into speed.
            record.body->setInterpolationWorldTransform(pose);
            record.body->activate(true);
        }
        if (record.inWorld) world.updateSingleAabb(record.body.get());
        // Marks this placement as taken over, so that SyncBody places the body again only after
        // another move.
        record.version = record.transform->version();
    }

    static float MassOf(const BodyRecord& record) {
        // Zero, negative and NaN masses all fail the comparison and become the minimum.
        return record.mass >= MinimumMass ? record.mass : MinimumMass;
    }

    void SetMass(BodyRecord& record) {
        btRigidBody& body = *record.body;
        if (record.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // setMassProps marks a massless body static; a kinematic one must stay kinematic.
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            float mass = MassOf(record);
            btVector3 inertia(0, 0, 0);
            // A body without parts has no volume to take inertia from. It keeps zero, which Bullet
            // treats as infinite: forces move the body, but no torque turns it.
            if (record.compound.getNumChildShapes() > 0) record.compound.calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
        }
        body.updateInertiaTensor();
    }

    /// Bullet's own recipe for switching a body between kinematic and dynamic (the caller takes
    /// the body out of the world first and adds it again with group and mask after).
    void SetKind(BodyRecord& record) {
        btRigidBody& body = *record.body;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(record.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        SetMass(record);
        // Either switch starts from rest. Velocities set on the Rigidbody survive it, because
        // SyncBody applies them afterwards.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        // setActivationState does nothing once a body is DISABLE_DEACTIVATION.
        body.forceActivationState(record.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
        // With both poses equal, the next kinematic step finds no motion left over from before the
        // switch.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        record.rigidbody->velocity_ = Vector3::zero();
        record.rigidbody->angularVelocity_ = Vector3::zero();
    }

    void ApplyProperties(BodyRecord& record, bool first) {
        Rigidbody& rigidbody = *record.rigidbody;
        btRigidBody& body = *record.body;
        // Tied to a changed mass because this also runs for other properties and for each change
        // of gravity, which should not repeat the warning.
        if ((first || rigidbody.mass != record.mass) && !(rigidbody.mass >= MinimumMass)) {
            Log::Warning(fmt::format("Rigidbody on '{}' has mass {}; using {}", rigidbody.name(), rigidbody.mass,
                                     MinimumMass));
        }
        // The mass is kept as given, not raised to the minimum. Otherwise SyncBody would find it
        // different from the Rigidbody's at each step; MassOf applies the floor where the value is
        // used.
        record.mass = rigidbody.mass;
        record.drag = rigidbody.drag;
        record.angularDrag = rigidbody.angularDrag;
        record.useGravity = rigidbody.useGravity;
        body.setDamping(Mathf::Clamp01(record.drag), Mathf::Clamp01(record.angularDrag));
        // Bullet gives its world gravity to each dynamic body it adds unless this flag is set.
        // Without the flag, the zero gravity set below would be lost at the next Rebuild.
        int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(record.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(record.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
        // Comes after setGravity, since Bullet works out the gravity force from the acceleration
        // and the mass when the mass is set.
        if (!record.kinematic) SetMass(record);
    }

    void RemoveFromWorld(BodyRecord& record) {
        if (!record.inWorld) return;
        world.removeRigidBody(record.body.get());
        record.inWorld = false;
    }

    /// Builds the compound from the body's parts and adds the body with the union of their
    /// layers, so that it meets what any of its parts would meet.
    void Rebuild(BodyRecord& record) {
        RemoveFromWorld(record);
        // The compound only points to the shapes, which belong to the collider records, so
        // emptying it frees nothing.
        while (record.compound.getNumChildShapes() > 0)
            record.compound.removeChildShapeByIndex(record.compound.getNumChildShapes() - 1);
        int group = 0;
        int mask = 0;
        // Children are added in the order of parts, which lets RecordOf turn a child index into a
        // collider. Parts on layers 2 and 5 give the group 4 | 32 = 36. With no parts, group and
        // mask stay 0 and the body meets nothing.
        for (ColliderRecord* part : record.parts) {
            record.compound.addChildShape(Pose(part->offsetPosition, part->offsetRotation), part->shape.get());
            group |= GroupOf(part->layer);
            mask |= static_cast<int>(matrix.MaskOf(part->layer));
        }
        // The inertia depends on the children just added, so the mass is set again.
        if (!record.kinematic) SetMass(record);
        world.addRigidBody(record.body.get(), group, mask);
        record.inWorld = true;
        // A sleeping body may have lost the part it rested on.
        record.body->activate(true);
        record.rebuild = false;
    }

    void SyncBody(BodyRecord& record) {
        Rigidbody& rigidbody = *record.rigidbody;
        if (!record.body) CreateBody(record);
        // The body leaves the world first because Bullet files it differently by kind; the rebuild
        // flag brings it back. This precedes the velocity step below, as SetKind zeroes the
        // speeds.
        if (rigidbody.isKinematic != record.kinematic) {
            RemoveFromWorld(record);
            record.kinematic = rigidbody.isKinematic;
            PlaceBody(record);
            SetKind(record);
            record.rebuild = true;
        }
        if (rigidbody.mass != record.mass || rigidbody.drag != record.drag ||
            rigidbody.angularDrag != record.angularDrag || rigidbody.useGravity != record.useGravity)
            ApplyProperties(record, false);
        // WriteBack records the version after its own writes, so a difference means that the
        // transform was moved by something else.
        if (record.transform->version() != record.version) PlaceBody(record);
        // A kinematic body's speed comes from its motion; what was set meanwhile is dropped.
        if (!record.kinematic) {
            btRigidBody& body = *record.body;
            if (rigidbody.newVelocity_) body.setLinearVelocity(ToBullet(*rigidbody.newVelocity_));
            if (rigidbody.newAngularVelocity_) body.setAngularVelocity(ToBullet(*rigidbody.newAngularVelocity_));
            if (rigidbody.newVelocity_ || rigidbody.newAngularVelocity_) body.activate(true);
        }
        // Cleared for both kinds, so that a velocity set on a kinematic body does not act later,
        // when it turns dynamic.
        rigidbody.newVelocity_.reset();
        rigidbody.newAngularVelocity_.reset();
    }

    /// Hands the forces and velocity changes queued by AddForce to a dynamic body; Bullet clears
    /// forces after the step, so each acts for exactly one step.
    void ApplyQueuedForces(BodyRecord& record) {
        Rigidbody& rigidbody = *record.rigidbody;
        btRigidBody& body = *record.body;
        // Only dynamic bodies may come here, since the inverse mass of a kinematic one is 0. With
        // mass 2, an impulse of 4 adds a velocity of 2, and an acceleration of 3 becomes a force
        // of 6, which Bullet divides by the mass again.
        float mass = 1 / body.getInvMass();
        Vector3 velocityChange = rigidbody.velocityChange_ + rigidbody.impulse_ / mass;
        Vector3 force = rigidbody.force_ + rigidbody.acceleration_ * mass;
        if (velocityChange != Vector3::zero())
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(velocityChange));
        if (force != Vector3::zero()) body.applyCentralForce(ToBullet(force));
        if (velocityChange != Vector3::zero() || force != Vector3::zero()) body.activate(true);
        ForgetQueuedForces(rigidbody);
    }

    static void ForgetQueuedForces(Rigidbody& rigidbody) {
        rigidbody.force_ = rigidbody.acceleration_ = rigidbody.impulse_ = rigidbody.velocityChange_ = Vector3::zero();
    }

    void RemoveBody(Rigidbody& rigidbody) {
        BodyRecord* record = rigidbody.record_;
        // Constraints refer to the Bullet body and have to go before it. The joint records stay,
        // and SyncJoint builds them again when both bodies are there.
        for (auto& joint : joints)
            if (joint->own == record || joint->connected == record) Unbuild(*joint);
        // A copy, because Detach erases from both lists while the loop runs.
        std::vector<ColliderRecord*> attached = record->parts;
        attached.insert(attached.end(), record->followers.begin(), record->followers.end());
        for (ColliderRecord* collider : attached) {
            Detach(*collider);
            // The next sync gives the collider to a body further up or makes it static.
            Queue(*collider);
        }
        RemoveFromWorld(*record);
        size_t index = record->index;
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = index;
        bodies.pop_back();
        rigidbody.record_ = nullptr;
    }

    void WriteBack() {
        // Parents first: a child body's world placement is set after its parent body moved.
        std::vector<BodyRecord*> moved;
        // A resting body still has the pose last written, so its transform is not touched and its
        // colliders need no refresh.
        for (auto& record : bodies)
            if (!record->kinematic && record->inWorld && !(record->body->getWorldTransform() == record->written))
                moved.push_back(record.get());
        std::stable_sort(moved.begin(), moved.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return Depth(*a->transform) < Depth(*b->transform);
        });
        for (BodyRecord* record : moved) {
            record->written = record->body->getWorldTransform();
            record->transform->SetPosition(FromBullet(record->written.getOrigin()));
            record->transform->SetRotation(FromBullet(record->written.getRotation()));
            // Takes in the version left by the two writes. Otherwise the next sync would treat the
            // simulated pose as a move by hand and wake the body.
            record->version = record->transform->version();
        }
    }

    // Copies the speeds and the sleeping state to the Rigidbody after a step. For a kinematic body
    // the speed is the one Bullet derived from its motion.
    void ReadVelocities() {
        for (auto& record : bodies) {
            if (!record->inWorld) continue;
            Rigidbody& rigidbody = *record->rigidbody;
            rigidbody.velocity_ = FromBullet(record->body->getLinearVelocity());
            rigidbody.angularVelocity_ = FromBullet(record->body->getAngularVelocity());
            rigidbody.sleeping_ = record->body->getActivationState() == ISLAND_SLEEPING;
        }
    }

    // --- joints --------------------------------------------------------------------------------

    void Unlink(BodyRecord& a, BodyRecord& b, bool linked) {
        if (linked) {
            a.unlinked.push_back(&b);
            b.unlinked.push_back(&a);
        } else {
            EraseOne(a.unlinked, &b);
            EraseOne(b.unlinked, &a);
        }
        // Pairs are filtered when they are made: take both bodies' objects out and back in.
        for (BodyRecord* body : {&a, &b}) {
            body->rebuild = true;
            for (ColliderRecord* follower : body->followers) Refilter(*follower);
        }
    }

    void Unbuild(JointRecord& record) {
        if (!record.constraint) return;
        world.removeConstraint(record.constraint.get());
        // Asks the settings the constraint was built with, since the joint's present ones may
        // differ. The condition mirrors the one at the end of Build, so entries are added and
        // removed in pairs.
        if (!record.settings.enableCollision && record.connected) Unlink(*record.own, *record.connected, false);
        record.constraint.reset();
        record.own = record.connected = nullptr;
    }

    // Makes one joint frame in world space from the present placement and expresses it in the
    // frame of each body, so the pose at this moment becomes the joint's rest pose. Both Bullet
    // bodies must exist and be placed already, which Sync sees to by handling bodies first.
    void Build(JointRecord& record, BodyRecord& own, BodyRecord* connected) {
        const JointSettings& settings = record.settings;
        const Transform& transform = record.joint->transform();
        Vector3 anchor = transform.TransformPoint(settings.anchor);
        Vector3 axis = transform.TransformDirection(settings.axis).normalized();
        // A zero axis gives no direction to turn about, so local settings of that kind fall back
        // to the world's right.
        if (axis == Vector3::zero()) axis = Vector3::right();

        btMatrix3x3 basis;
        if (settings.kind == JointSettings::Kind::Hinge) {
            // Bullet turns a hinge about its frames' z axis.
            basis = btMatrix3x3(ToBullet(Quaternion::FromToRotation(Vector3::forward(), axis)));
        } else {
            // Bullet twists a cone-twist about x and bounds swing1 about z, swing2 about y.
            Vector3 swing = transform.TransformDirection(settings.swingAxis);
            // Removes the part along the axis so that the two are square: axis (1, 0, 0) with
            // swing (1, 1, 0) leaves (0, 1, 0).
            swing = (swing - axis * Vector3::Dot(swing, axis)).normalized();
            // A zero or parallel swing axis leaves nothing, so a direction square to the axis is
            // made up. The 0.9 keeps the helper well away from the axis: for axis (0, 1, 0) the
            // helper is right, not up.
            if (swing == Vector3::zero()) {
                Vector3 across = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
                swing = Vector3::Cross(axis, across).normalized();
            }
            // The columns axis, third and swing become the frame's x, y and z. Crossing swing with
            // axis, in that order, keeps the frame right-handed, as a rotation must be; setValue
            // takes the numbers row by row.
            Vector3 third = Vector3::Cross(swing, axis);
            basis.setValue(axis.x, third.x, swing.x, axis.y, third.y, swing.y, axis.z, third.z, swing.z);
        }
        btTransform frame(basis, ToBullet(anchor));
        btTransform frameInOwn = own.body->getWorldTransform().inverse() * frame;
        const float toRadians = Mathf::Deg2Rad;
        if (settings.kind == JointSettings::Kind::Hinge) {
            // Without a connected body, the one-body constructor holds the body to the frame's
            // present place in the world.
            auto hinge = connected ? std::make_unique<btHingeConstraint>(
                                         *own.body, *connected->body, frameInOwn,
                                         connected->body->getWorldTransform().inverse() * frame)
                                   : std::make_unique<btHingeConstraint>(*own.body, frameInOwn);
            if (settings.useLimits) hinge->setLimit(settings.minAngle * toRadians, settings.maxAngle * toRadians);
            record.constraint = std::move(hinge);
        } else {
            auto cone = connected ? std::make_unique<btConeTwistConstraint>(
                                        *own.body, *connected->body, frameInOwn,
                                        connected->body->getWorldTransform().inverse() * frame)
                                  : std::make_unique<btConeTwistConstraint>(*own.body, frameInOwn);
            // Bullet takes both swings first and the twist last, in radians; 20 degrees are about
            // 0.349.
            cone->setLimit(settings.swing1Limit * toRadians, settings.swing2Limit * toRadians,
                           settings.twistLimit * toRadians);
            record.constraint = std::move(cone);
        }
        // Bullet's own switch covers contacts between the two bodies themselves. Unlink below also
        // covers their trigger followers and stops the pairs in the broadphase.
        world.addConstraint(record.constraint.get(), !settings.enableCollision);
        record.own = &own;
        record.connected = connected;
        if (!settings.enableCollision && connected) Unlink(own, *connected, true);
    }

    // Takes down a constraint whose settings or bodies changed, then builds one if the ends are
    // ready. It compares body records, so a body removed and added again also leads to a new
    // constraint. A joint connected to its own body stays unbuilt.
    void SyncJoint(JointRecord& record) {
        Joint& joint = *record.joint;
        JointSettings settings = joint.Settings();
        Rigidbody* ownBody = joint.GetComponent<Rigidbody>();
        BodyRecord* own = ownBody ? ownBody->record_ : nullptr;
        Rigidbody* other = settings.connectedBody.get();
        BodyRecord* connected = other ? other->record_ : nullptr;
        if (record.constraint &&
            (settings != record.settings || own != record.own || connected != record.connected))
            Unbuild(record);
        if (record.constraint) return;
        if (!own) {
            if (!record.warned) {
                Log::Warning(joint.TypeName() + " on '" + joint.name() +
                             "' links nothing: its object has no simulated Rigidbody");
            }
            record.warned = true;
            return;
        }
        // A connected body that is not simulated (inactive, disabled or gone) leaves the joint
        // waiting rather than fixing the body to the world.
        if ((!settings.connectedBody.IsEmpty() && !connected) || connected == own) return;
        record.settings = settings;
        Build(record, *own, connected);
    }

    // --- steps ---------------------------------------------------------------------------------

    /// Everything except the scan of static colliders: new and changed colliders, bodies, the
    /// colliders that move with bodies, joints. Cheap: it costs what changed and what moves.
    void Sync() {
        // The order is needed: colliders attach to bodies and joints read their poses, so bodies
        // come first. Colliders, joints and kind changes can all mark a body for rebuilding, so
        // that loop comes last and each body is rebuilt once.
        for (auto& body : bodies) SyncBody(*body);
        while (!queue.empty()) Refresh(*queue.back());
        // Collected before refreshing, because Refresh can take records out of movers and append
        // them again.
        std::vector<ColliderRecord*> changed;
        for (ColliderRecord* mover : movers)
            if (mover->transform->version() != mover->version || mover->collider->ChangedSinceBuilt())
                changed.push_back(mover);
        for (ColliderRecord* record : changed) Refresh(*record);
        for (auto& joint : joints) SyncJoint(*joint);
        for (auto& body : bodies)
            if (body->rebuild) Rebuild(*body);
    }

    // With fields false, only the versions stored side by side in the slots are read, which keeps
    // the scan in each step cheap. With true, each collider that did not move is also asked for
    // changed fields.
    void ScanStatics(bool fields) {
        std::vector<ColliderRecord*> changed;
        for (const StaticSlot& slot : statics)
            if (slot.transform->version() != slot.version || (fields && slot.record->collider->ChangedSinceBuilt()))
                changed.push_back(slot.record);
        for (ColliderRecord* record : changed) Refresh(*record);
    }

    bool HasDynamicBodies() const {
        return std::any_of(bodies.begin(), bodies.end(), [](const auto& b) { return b->inWorld && !b->kinematic; });
    }

    // Names the body's object only when it differs from the collider's own, so that one object is
    // not listed twice as a receiver.
    TriggerTracker::Side SideOf(const ColliderRecord& record) const {
        GameObject* bodyObject = nullptr;
        if (record.owner && record.owner->transform != record.transform)
            bodyObject = &record.owner->transform->gameObject();
        return {record.collider, bodyObject};
    }

    // For a body, the contact's child index is also the index in parts, as Rebuild adds them in
    // that order. The ground, an index of -1 and one past the end give null.
    static ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex) {
        if (object->getUserIndex() == KindCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
        if (object->getUserIndex() != KindBody) return nullptr;
        const auto& parts = static_cast<const BodyRecord*>(object->getUserPointer())->parts;
        auto index = static_cast<size_t>(childIndex);
        return childIndex >= 0 && index < parts.size() ? parts[index] : nullptr;
    }

    /// Pairs touching at the end of the step (a contact at distance <= 0) that report triggers.
    std::vector<TriggerTracker::Overlap> Overlaps() const {
        std::vector<TriggerTracker::Overlap> overlaps;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* first = manifold->getBody0();
            const btCollisionObject* second = manifold->getBody1();
            // Two objects that both push are solid, so their contacts have no trigger to report.
            if (first->hasContactResponse() && second->hasContactResponse()) continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                // Bullet also keeps points a little way apart; those do not touch yet.
                if (point.getDistance() > 0) continue;
                ColliderRecord* a = RecordOf(first, point.m_index0);
                ColliderRecord* b = RecordOf(second, point.m_index1);
                // A body is filtered by the union of its parts' layers, so the exact pair is
                // checked here. If a trigger collides with layer 2 but not 5, a body with parts on
                // both still reaches it, and contacts of the layer 5 part are dropped.
                if (!a || !b || !(a->isTrigger || b->isTrigger) || !matrix.Collides(a->layer, b->layer)) continue;
                // One entry for each touching point, so the same pair can appear several times.
                overlaps.push_back({SideOf(*a), SideOf(*b)});
            }
        }
        return overlaps;
    }

    void Step(float deltaTime) {
        // Without the field check, so a static collider that stays put is not asked for its shape.
        ScanStatics(false);
        Sync();
        if (deltaTime > 0 && HasDynamicBodies()) {
            for (auto& body : bodies)
                if (!body->kinematic) ApplyQueuedForces(*body);
            // Zero substeps make Bullet take a single step of exactly deltaTime instead of cutting
            // it into fixed steps of its own.
            world.stepSimulation(deltaTime, 0);
            WriteBack();
        } else {
            // Nothing to integrate: the library's collision pass without its scan of every
            // object (Sync refreshed the boxes of what moved).
            if (deltaTime > 0)
                for (auto& body : bodies)
                    if (body->kinematic) body->body->saveKinematicState(deltaTime);
            // Finds the pairs and contact points without moving anything, so triggers are still
            // reported in a world of kinematic bodies or when deltaTime is 0.
            world.computeOverlappingPairs();
            dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                                 &dispatcher);
        }
        // Forces on kinematic bodies are dropped, or they would pile up and act at once when the
        // body turns dynamic. Those on a dynamic body wait while deltaTime is 0.
        for (auto& body : bodies)
            if (body->kinematic) ForgetQueuedForces(*body->rigidbody);
        ReadVelocities();
        // Comes last, so that the reports go out after poses and velocities have been written
        // back.
        triggers.Update(Overlaps());
    }

    std::vector<RaycastHit> Raycast(RayQuery query, bool hitTriggers, bool nearestOnly) {
        // Brings in new colliders and moved bodies, but leaves out the scan of static colliders,
        // whose cost would otherwise fall on each cast.
        Sync();
        std::vector<RaycastHit> hits;
        query.direction = query.direction.normalized();
        // A direction of no length and a distance that is zero, negative or NaN hit nothing.
        if (query.direction == Vector3::zero() || !(query.maxDistance > 0)) return hits;
        // The cap serves the box search only: an infinite length times a zero component would make
        // the end point NaN. The exact test still uses the distance asked for.
        float length = std::min(query.maxDistance, LongestRay);
        RayCollector collector(query, length, hitTriggers);
        broadphase.rayTest(ToBullet(query.origin), ToBullet(query.origin + query.direction * length), collector);
        auto& found = collector.found;
        // Equal distances are ordered by instance ID, so the result does not depend on the order
        // in which the broadphase found the boxes.
        auto nearer = [](const RayCollector::Found& a, const RayCollector::Found& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.record->collider->GetInstanceID() < b.record->collider->GetInstanceID();
        };
        std::sort(found.begin(), found.end(), nearer);
        if (nearestOnly && found.size() > 1) found.resize(1);
        for (const RayCollector::Found& f : found) {
            // For a collider on a body, the hit reports the body's transform, not that of the
            // child object that carries the collider.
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
};

// Returns the world and makes it on first use, which needs a running Application, else the result
// is null. The step and shutdown hooks are added once for each world made.
PhysicsWorld* PhysicsWorld::Current() {
    if (PhysicsWorld* world = Existing()) return world;
    Application* application = Application::Current();
    if (!application) return nullptr;
    Instance().reset(new PhysicsWorld());
    application->AddHook(FramePhase::Physics, [] {
        // The world is looked up at each call, so the hook does nothing after shutdown has reset
        // it.
        if (PhysicsWorld* world = Existing()) world->Step(Time::deltaTime());
    });
    application->AddShutdownHook([] { Instance().reset(); });
    return Instance().get();
}

PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined where Impl is complete, as the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.record_) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    record->index = impl_->colliders.size();
    collider.record_ = record.get();
    impl_->Queue(*record);
    // Only the pointer moves into the list; the record keeps its address, so the raw pointers to
    // it stay valid even when the list grows.
    impl_->colliders.push_back(std::move(record));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.record_) impl_->RemoveCollider(collider);
}

// Queues a refresh for the next sync without waiting for a scan to notice; a collider the world
// does not hold is ignored.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.record_) impl_->Queue(*collider.record_);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->transform = &body.transform();
    record->index = impl_->bodies.size();
    body.record_ = record.get();
    impl_->bodies.push_back(std::move(record));
    // Comes after record_ is set, since only a body with a record counts when colliders look for
    // theirs.
    impl_->QueueCollidersUnder(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.record_) impl_->RemoveBody(body);
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->index = impl_->joints.size();
    joint.record_ = record.get();
    impl_->joints.push_back(std::move(record));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    // Frees the constraint and the collision links while the record still names both bodies.
    impl_->Unbuild(*record);
    auto& joints = impl_->joints;
    size_t index = record->index;
    joints[index] = std::move(joints.back());
    joints[index]->index = index;
    joints.pop_back();
    joint.record_ = nullptr;
}

void PhysicsWorld::Step(float deltaTime) { impl_->Step(deltaTime); }

void PhysicsWorld::SyncTransforms() {
    // Static colliders are checked for changed fields here as well, which neither a step nor a
    // cast does.
    impl_->ScanStatics(true);
    impl_->Sync();
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const RayQuery& query, bool nearestOnly) {
    // UseGlobal follows the world's switch; a value that is neither of these two leaves triggers
    // out.
    bool hitTriggers = query.triggers == QueryTriggerInteraction::Collide ||
                       (query.triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return impl_->Raycast(query, hitTriggers, nearestOnly);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Returns early because filtering again takes each collider of both layers out of the
    // broadphase and back in.
    if (impl_->matrix.Collides(a, b) == collide) return;
    impl_->matrix.SetCollides(a, b, collide);
    for (auto& record : impl_->colliders)
        if (record->role != ColliderRecord::Role::Unplaced && (record->layer == a || record->layer == b))
            impl_->Refilter(*record);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->matrix.Collides(a, b); }

void PhysicsWorld::SetGround(std::optional<float> y) {
    Impl& impl = *impl_;
    // The old plane leaves the world before it is freed, and the object before its shape. A null
    // height ends further down with no ground at all.
    if (impl.ground) impl.world.removeCollisionObject(impl.ground.get());
    impl.ground.reset();
    impl.groundShape.reset();
    impl.groundHeight = y;
    // Bodies resting on the old ground would otherwise sleep on in mid-air.
    for (auto& body : impl.bodies)
        if (body->inWorld && !body->kinematic) body->body->activate(true);
    if (!y) return;
    // The plane faces up, and its constant is the distance from the origin along that normal,
    // which is the height y.
    impl.groundShape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), *y);
    impl.ground = std::make_unique<btCollisionObject>();
    impl.ground->setCollisionShape(impl.groundShape.get());
    impl.ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    impl.ground->setUserIndex(KindGround);
    impl.ground->setActivationState(ISLAND_SLEEPING);
    // All bits are set, so the ground accepts each layer; the pair filter then narrows it down to
    // dynamic bodies.
    impl.world.addCollisionObject(impl.ground.get(), -1, -1);
}

std::optional<float> PhysicsWorld::ground() const { return impl_->groundHeight; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // Kept as the engine's own copy, from which ApplyProperties sets each body. Bodies without a
    // Bullet body yet pick it up when they are created.
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBullet(gravity));
    // Bullet hands the new gravity only to awake bodies; sleeping ones must not keep the old one.
    for (auto& body : impl_->bodies)
        if (body->body) impl_->ApplyProperties(*body, false);
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

}  // namespace engine
