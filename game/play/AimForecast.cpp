/*
 * Turns the live main mower to a trial yaw, refreshes the aim line, copies the paths found and
 * then turns the mower back, so a forecast comes from the same code as the line itself. Tufts and
 * bystanders are tested by their flat distance to those paths. Predict and CutTufts walk the lawn
 * in the same cell and tuft order, so their entries pair up by index.
 */
#include "game/play/AimForecast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/play/BaseRole.h"
#include "game/play/DoorItem.h"
#include "game/play/GrassCell2.h"
#include "game/play/GrassItem.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"
#include "game/play/SimpleConfig.h"

namespace {
// A bystander's figure reaches about this far from where it stands, and it moves as it exercises:
// aims that pass closer than a mower's reach and this are left alone.
constexpr float bystanderReach = 1.2f;

using Path = std::vector<engine::Vector3>;

float FlatDistanceToSegment(engine::Vector3 point, engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = dx * dx + dz * dz;
    // The divisor is the squared length, which makes this a fraction of the segment: from (0, 0)
    // to (4, 0), a point at (1, 3) gives 4 / 16 = 0.25 and a distance of 3. A segment without
    // length counts as its start point instead of dividing by zero.
    float along = length > 0 ? ((point.x - from.x) * dx + (point.z - from.z) * dz) / length : 0;
    along = std::clamp(along, 0.0f, 1.0f);
    const float x = from.x + along * dx - point.x, z = from.z + along * dz - point.z;
    return std::sqrt(x * x + z * z);
}

bool Near(const std::vector<Path>& paths, engine::Vector3 point, float reach) {
    for (const Path& path : paths)
        for (size_t i = 1; i < path.size(); ++i)
            if (FlatDistanceToSegment(point, path[i - 1], path[i]) <= reach) return true;
    return false;
}
}  // namespace

AimPlanner::Aim AimForecast::Predict(LevelSceneMgr& level, float yaw) {
    AimPlanner::Aim aim{.yaw = yaw, .cuts = {}, .hitsBystander = false};
    // The empty cuts returned here add no tuft, so AimPlanner::Search drops such an aim.
    if (!level.mowerItem || !level.pathCreator) return aim;
    engine::Transform& mower = level.mowerItem->transform();
    const engine::Quaternion facing = mower.rotation();
    mower.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    level.pathCreator->RefreshLine();
    // The copy has to be taken before the facing is restored, because the second refresh works the
    // line out again for the old facing.
    std::vector<Path> paths{level.pathCreator->GetPath()};
    if (level.doorItem && level.doorItem->isThrough)
        paths.insert(paths.end(), level.doorItem->pathList.begin(), level.doorItem->pathList.end());
    mower.SetRotation(facing);
    level.pathCreator->RefreshLine();

    const float reach = SimpleConfig::Instance() ? SimpleConfig::Instance()->mowerColliderRadius : 1.2f;
    for (const auto& cell : level.GrassList())
        for (const auto& tuft : cell->GrassItems()) aim.cuts.push_back(Near(paths, tuft->transform().position(), reach));
    // A bystander that is already hit no longer rules an aim out.
    for (const auto& role : level.RoleList())
        if (role && !role->IsKill() && Near(paths, role->transform().position(), reach + bystanderReach))
            aim.hitsBystander = true;
    return aim;
}

std::vector<bool> AimForecast::CutTufts(const LevelSceneMgr& level) {
    std::vector<bool> cut;
    for (const auto& cell : level.GrassList())
        for (const auto& tuft : cell->GrassItems()) cut.push_back(tuft->isCuted());
    return cut;
}
