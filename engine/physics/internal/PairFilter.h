#pragma once
// Decides which broadphase pairs the physics library looks at closely: only pairs that can push
// something or report a trigger, so thousands of static volumes never meet each other.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

}  // namespace engine
