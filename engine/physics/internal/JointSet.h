#pragma once
// The Joints the physics world holds and their library constraints: built once both bodies are
// simulated, rebuilt when the settings or the bodies change, and keeping linked bodies from
// colliding unless the joint allows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/JointRecord.h"

namespace engine {

class BulletWorld;

class JointSet {
public:
    explicit JointSet(BulletWorld& bullet) : bullet_(bullet) {}
    /// Takes every constraint out of the library and unlinks the joints (the world is going away).
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    /// Links a new record to `joint`; its constraint is built at the next Sync.
    void Add(Joint& joint);
    /// Takes the joint's constraint out of the library, unlinks it and forgets its record.
    void Remove(JointRecord& record);
    /// Takes out the constraints that hold `body` (it is leaving); they wait to be built again.
    void Release(const BodyRecord& body);

    /// Builds the constraints that can be built and rebuilds those whose settings or bodies changed;
    /// `bodiesVersion` is the body set's membership version, so that a joint is read again only when
    /// its settings or the set of simulated bodies changed.
    void Sync(uint64_t bodiesVersion);

private:
    void Unlink(BodyRecord& a, BodyRecord& b, bool linked);
    void Unbuild(JointRecord& record);
    void Build(JointRecord& record, BodyRecord& own, BodyRecord* connected);
    void Sync(JointRecord& record, uint64_t bodiesVersion);

    BulletWorld& bullet_;
    std::vector<std::unique_ptr<JointRecord>> records_;
};

}  // namespace engine
