#pragma once
// Computes the mower's bouncing path by ray casts and draws it as the aim line; while aiming it
// also tells the split door where the aim crosses it. Sits on the mower's child "Liner", whose
// position and facing are the mower's.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class LineRenderer;
}

class MovePathCreator : public engine::Behaviour {
public:
    /// Bounces after the first of every path of a shot: the aim line, the mower's run and the
    /// split door's fan all take it from here (split mowers carry a copy of the main mower's).
    int32_t reflectNum = 3;
    /// The path computed by the last refresh, at the aim line's height.
    std::vector<engine::Vector3> ReflectList;
    /// While true the path is recomputed and redrawn every frame (the level controller writes it).
    bool isRefresh = false;

    static void Fields(engine::FieldVisitor& visitor, MovePathCreator& creator);

    void Awake() override;
    void Update() override;

    /// Recomputes the path from this object's position and facing, redraws the line and tells the
    /// split door whether the path's first segment passes through its gate (and where).
    void RefreshLine();
    void SetRefresh(bool value) { isRefresh = value; }
    /// False: the line shows no points; true: it shows ReflectList.
    void ShowPath(bool value);
    /// ReflectList with every y set to 0.
    std::vector<engine::Vector3> GetPath() const;

    /// The bouncing path from `startPos` along `direction`: the start, the wall hits (at most
    /// hitCount + 1 of them, each ray at most 100 units long), then, when a ray meets no wall, the
    /// place where a mower's cutting volume (SimpleConfig's radius) meets the exit wall the ray
    /// reaches, or a point 30 units past the last point without one. With `angleLimit`, a bounce
    /// leaving within 20 degrees of the wall's normal is turned further aside by SimpleConfig's
    /// correction range. Used for the aim line, the mower's runs and the split door's fan.
    static std::vector<engine::Vector3> GetWallReflect(engine::Vector3 startPos, engine::Vector3 direction,
                                                       int32_t hitCount, bool angleLimit);

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
};
