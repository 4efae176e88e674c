#pragma once
// The colliders the physics world holds and their side in the physics library: a static collider
// is an object of its own, a trigger on a body an object that follows the body, a solid collider
// on a body a child shape of the body's compound. New and changed colliders wait in a queue until
// the next step or cast; static ones are looked at only when their transform reports a move, or
// when a full sync asks for it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/ColliderRecord.h"

namespace engine {

class BulletWorld;
class Collider;
class Rigidbody;
struct BodyRecord;

class ColliderSet {
public:
    explicit ColliderSet(BulletWorld& bullet) : bullet_(bullet) {}
    /// Takes every collider out of the library and unlinks it (the world is going away).
    ~ColliderSet();
    ColliderSet(const ColliderSet&) = delete;
    ColliderSet& operator=(const ColliderSet&) = delete;

    /// Links a new record to `collider` and queues it.
    void Add(Collider& collider);
    /// Takes the collider out of the library, unlinks it and forgets its record.
    void Remove(ColliderRecord& record);
    /// Brings the collider up to date before the next step or cast.
    void Queue(ColliderRecord& record);
    /// Queues the colliders on the body's object and below it, which the body may take over.
    void QueueUnder(Rigidbody& rigidbody);
    /// Takes the body's colliders out of it and queues them: they become static or join an outer
    /// body.
    void Release(BodyRecord& body);

    /// Brings up to date what is queued, then the colliders on bodies that moved or changed.
    void Sync();
    /// Brings up to date the static colliders whose transforms reported a move and, with
    /// `fields`, those whose shape fields, isTrigger or layer changed (a look at every one).
    void ScanStatics(bool fields);
    /// Adds the colliders on layer `a` or `b` again after the collision matrix changed.
    void RefilterLayers(int a, int b);

    /// The colliders in the library on `layer` (0 to 31), by the layer they were built with.
    const std::vector<ColliderRecord*>& OnLayer(int layer) const { return byLayer_[static_cast<size_t>(layer)]; }
    /// How many colliders are in the library.
    size_t PlacedCount() const { return statics_.size() + movers_.size(); }

private:
    void Unqueue(ColliderRecord& record);
    void AddMover(ColliderRecord& record);
    void RemoveMover(ColliderRecord& record);
    void AddStatic(ColliderRecord& record);
    void RemoveStatic(ColliderRecord& record);
    void AddToLayer(ColliderRecord& record);
    void RemoveFromLayer(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record, ColliderRecord::Role role, BodyRecord* owner);
    static void SetOffset(ColliderRecord& record);
    void Refresh(ColliderRecord& record);

    BulletWorld& bullet_;
    std::vector<std::unique_ptr<ColliderRecord>> records_;
    std::vector<ColliderRecord*> statics_;
    /// Followers and parts.
    std::vector<ColliderRecord*> movers_;
    /// The placed colliders of each layer: a cast whose mask holds few of them tests these
    /// instead of walking every collider's bounds in the broadphase.
    std::array<std::vector<ColliderRecord*>, 32> byLayer_;
    std::vector<ColliderRecord*> queue_;
    /// The movers a Sync refreshes, kept so that its storage serves every step.
    std::vector<ColliderRecord*> changedMovers_;
};

}  // namespace engine
