#pragma once
// The scene-side controller of a level: builds it from the map and the level record on a new
// game, wires the aiming input to the main mower, fires the shot on release, creates split
// mowers, counts the mowers of a shot and decides win, loss or the next shot when the last one
// reports. Its object stands at the origin, unrotated and unscaled.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class BaseRole;
class DoorItem;
class GrassCell2;
class MovePathCreator;
class MowerInput;
class MowerItem;
struct BitmapMapGrid;

class LevelSceneMgr : public engine::Behaviour {
public:
    /// The live controller, or null while no game scene exists.
    static LevelSceneMgr* Instance();

    /// The level's split door, the main mower and its path drawer (scene references).
    engine::Ref<DoorItem> doorItem;
    engine::Ref<MowerItem> mowerItem;
    engine::Ref<MovePathCreator> pathCreator;

    static void Fields(engine::FieldVisitor& visitor, LevelSceneMgr& manager);

    /// Becomes Instance(), hooks the input of "Input" and the level events.
    void Awake() override;
    void OnDestroy() override;

    /// Creates and starts one split mower per path (each at least two points); the split door
    /// calls it when the main mower passes through before hitting anything.
    void Fission(const std::vector<std::vector<engine::Vector3>>& directionList);
    /// Whether the cut share has reached LevelModel's target.
    bool CheckProgress() const;
    /// Empties the door's lines.
    void ClearDoorLine();
    /// Cut tufts over all tufts of the level; 0 for a level without grass.
    float GetFullPercent() const;

    /// The level's grass cells, wall blocks, bystanders (with their mats) and split mowers.
    const std::vector<engine::Ref<GrassCell2>>& GrassList() const { return grassList; }
    const std::vector<engine::Ref<engine::GameObject>>& WallList() const { return wallList; }
    const std::vector<engine::Ref<engine::GameObject>>& RoleGoList() const { return roleGoList; }
    const std::vector<engine::Ref<BaseRole>>& RoleList() const { return roleList; }
    const std::vector<engine::Ref<MowerItem>>& FissonMowerList() const { return fissonMowerList; }
    /// Identity numbers of the mowers of the current shot that have not yet reported.
    const std::vector<int32_t>& MowerHashList() const { return mowerHashList; }

    static constexpr engine::Vector3 startPos{0, 0, -16};

private:
    engine::Ref<engine::GameObject> effectParent;
    const BitmapMapGrid* mapGrid = nullptr;
    std::vector<engine::Ref<GrassCell2>> grassList;
    std::vector<engine::Ref<engine::GameObject>> wallList;
    std::vector<engine::Ref<engine::GameObject>> roleGoList;
    std::vector<engine::Ref<BaseRole>> roleList;
    std::vector<engine::Ref<MowerItem>> fissonMowerList;
    engine::Ref<MowerInput> mowerInput;
    static constexpr std::array<engine::Vector3, 4> rotArray{
        engine::Vector3{0, 0, 0}, engine::Vector3{0, 90, 0}, engine::Vector3{0, 180, 0}, engine::Vector3{0, 270, 0}};
    std::vector<int32_t> mowerHashList;
    // Closed while a level is being built and once Win or Lose was asked for, so that a late run
    // report, hit or split cannot act on it. Losing for the moment between the last bystander's
    // hit and the loss: the loss is decided, yet the shot's last report still updates progress.
    enum class LevelState { Closed, Playing, Losing };
    LevelState levelState = LevelState::Playing;
    engine::Coroutine failRoutine;

    void OnLevelNewGame();
    void OnLevelGamePlay();
    void OnLevelHitRole();
    void OnInputStartRotate();
    void OnInputEndRotate();
    void OnMowerRunEnd(int32_t womerHash);
    void OnMowerReady();
    void ClearLastLevel();
    void Discard(engine::GameObject* object);
    void BuildGrass(const std::vector<int32_t>& blank);
    void BuildWalls();
    void BuildRoles();
    bool AllRolesKilled() const;
    void EndLevel(bool won);
    engine::Routine FailLevelAfterHits();
};
