/*
 * Builds a level from its map and record, runs its shots and decides how it ends. Bus events start
 * a new level and its play, and releasing the aim fires a shot. Each mower sent out has its
 * identity number in mowerHashList, and the shot is judged once that list is empty. The outcome
 * goes to the level driver, or the main mower is brought back for another shot. levelState guards
 * all of this: Playing allows splitting and a verdict, Losing means the loss is decided but still
 * delayed, and Closed means there is nothing left to decide.
 */
#include "game/play/LevelSceneMgr.h"

#include <algorithm>

#include "config/LevelConfigData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/EventManager.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/BaseRole.h"
#include "game/play/BitmapMapGrid.h"
#include "game/play/DoorItem.h"
#include "game/play/EventDefine.h"
#include "game/play/EventDispatch.h"
#include "game/play/GrassCell2.h"
#include "game/play/LevelDriver.h"
#include "game/play/LevelModel.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerInput.h"
#include "game/play/MowerItem.h"
#include "game/play/PrefabHolder.h"

namespace {
/// The live one, kept in the engine context like the scene objects it refers to.
struct Live {
    engine::Ref<LevelSceneMgr> instance;
};

engine::Ref<LevelSceneMgr>& instance() { return engine::EngineContext::Current().Get<Live>().instance; }

// A blank list of at least this many cells gets a bystander on a mat.
constexpr size_t roleAreaCells = 3;
constexpr float roleHeight = 0.31f;
constexpr float matHeight = 0.01f;
// The mat lies a little behind the bystander, who faces -z.
constexpr float matOffsetZ = 0.4f;
// Time between the last bystander's hit and the loss, so the fling is seen to start.
constexpr float hitAllRolesDelay = 0.15f;
// Pause before the main mower slides back after a shot that did not end the level.
constexpr float readyDelay = 0.2f;

using LevelHandler = rkFW::EventManager::Handler;
}  // namespace

LevelSceneMgr* LevelSceneMgr::Instance() { return instance().get(); }

void LevelSceneMgr::Fields(engine::FieldVisitor& visitor, LevelSceneMgr& manager) {
    visitor.Field("doorItem", manager.doorItem);
    visitor.Field("mowerItem", manager.mowerItem);
    visitor.Field("pathCreator", manager.pathCreator);
}

// Each handler put on the bus here needs its counterpart in OnDestroy(), bound to the same method.
void LevelSceneMgr::Awake() {
    instance() = this;
    if (engine::GameObject* input = engine::GameObject::Find("Input")) mowerInput = input->GetComponent<MowerInput>();
    if (mowerInput) {
        mowerInput->OnStartRotate += engine::Delegate<void()>::Bind<&LevelSceneMgr::OnInputStartRotate>(this);
        mowerInput->OnEndRotate += engine::Delegate<void()>::Bind<&LevelSceneMgr::OnInputEndRotate>(this);
    } else {
        engine::Log::Error("LevelSceneMgr: the scene has no object \"Input\" with a MowerInput");
    }
    effectParent = engine::GameObject::Create("EffectParent");
    rkFW::EventManager& events = rkFW::EventManager::Instance();
    events.RegisterEvent(std::string(EventDefine::LevelNewGameEvent),
                         LevelHandler::Bind<&LevelSceneMgr::OnLevelNewGame>(this));
    events.RegisterEvent(std::string(EventDefine::LevelGamePlayEvent),
                         LevelHandler::Bind<&LevelSceneMgr::OnLevelGamePlay>(this));
    events.RegisterEvent(std::string(EventDefine::LevelHitRoleEvent),
                         LevelHandler::Bind<&LevelSceneMgr::OnLevelHitRole>(this));
}

void LevelSceneMgr::OnDestroy() {
    // The bus outlives the scene: a later game scene's controller must not find this one's
    // handlers still registered.
    rkFW::EventManager& events = rkFW::EventManager::Instance();
    events.RemoveEvent(std::string(EventDefine::LevelNewGameEvent),
                       LevelHandler::Bind<&LevelSceneMgr::OnLevelNewGame>(this));
    events.RemoveEvent(std::string(EventDefine::LevelGamePlayEvent),
                       LevelHandler::Bind<&LevelSceneMgr::OnLevelGamePlay>(this));
    events.RemoveEvent(std::string(EventDefine::LevelHitRoleEvent),
                       LevelHandler::Bind<&LevelSceneMgr::OnLevelHitRole>(this));
    // Cleared only if it still names this controller: when another one has already taken the
    // place, destroying this one must not erase it.
    if (instance().get() == this) instance() = nullptr;
}

// Takes the old level down and builds the new one in a single call. Without a map or a record it
// returns early with the door and mower hidden and levelState still Closed, so no split or verdict
// can happen.
void LevelSceneMgr::OnLevelNewGame() {
    // Until the new level stands, nothing of the old one may end it or split a mower into it.
    levelState = LevelState::Closed;
    // The delayed loss calls EndLevel() without looking at levelState again, so if left running it
    // would end the new level.
    if (failRoutine) StopCoroutine(failRoutine);
    ClearLastLevel();
    // A run or return of the main mower from an abandoned level must not report into this one.
    if (mowerItem) mowerItem->StopMove();
    rkFW::SoundVibrationManager::Instance().StopLoopSound();
    // Aiming stays off until OnLevelGamePlay() turns it on, so no shot can be fired at a level
    // that is built but not yet started.
    if (mowerInput) mowerInput->isInput = false;
    if (pathCreator) pathCreator->isRefresh = false;

    const LevelModel& model = LevelModel::Instance();
    mapGrid = model.CurrMapGrid();
    const LevelConfigData* config = model.CurLevelConfig();
    if (!mapGrid || !config) {
        if (doorItem) doorItem->gameObject().SetActive(false);
        if (mowerItem) mowerItem->gameObject().SetActive(false);
        return;
    }
    if (doorItem) {
        if (config->HasSplitDoor()) {
            doorItem->gameObject().SetActive(true);
            doorItem->SetDoorWidth(config->doorWitdh());
            doorItem->SetCount(config->SplitDoorCount());
        } else {
            doorItem->gameObject().SetActive(false);
        }
    }
    BuildGrass(config->GetBlankList());
    BuildWalls();
    BuildRoles();
    if (mowerItem) {
        engine::Transform& mower = mowerItem->transform();
        mower.SetPosition(startPos);
        mower.SetRotation(engine::Quaternion::identity());
        mowerItem->gameObject().SetActive(true);
    }
    // Set last, once grass, walls, bystanders and mower are in place; the early return above
    // therefore never reaches it.
    levelState = LevelState::Playing;
}

// `blank` must be in ascending order, because the binary search below relies on it. The cells it
// names get no tufts, so they do not count towards the share that has to be cut.
void LevelSceneMgr::BuildGrass(const std::vector<int32_t>& blank) {
    PrefabHolder* holder = PrefabHolder::Instance();
    if (!holder) return;
    for (size_t i = 0; i < mapGrid->grid.size(); ++i) {
        const auto cellIndex = static_cast<int32_t>(i);
        if (std::binary_search(blank.begin(), blank.end(), cellIndex)) continue;
        engine::GameObject* cell = holder->GetGameObject("Grass_Split2");
        // Gives up altogether instead of skipping one cell, since each further cell would ask for
        // the same template.
        if (!cell) return;
        cell->transform().SetParent(&transform(), false);
        cell->transform().SetLocalPosition(mapGrid->grid[i]);
        const engine::Vector3 yaw = rotArray[static_cast<size_t>(engine::Random::Range(0, 4))];
        cell->transform().SetLocalRotation(engine::Quaternion::Euler(yaw));
        auto* grassCell = cell->AddComponent<GrassCell2>();
        grassCell->SetData(cellIndex);
        grassList.push_back(grassCell);
    }
}

void LevelSceneMgr::BuildWalls() {
    PrefabHolder* holder = PrefabHolder::Instance();
    if (!holder) return;
    for (const engine::Vector3& position : mapGrid->wall) {
        engine::GameObject* wall = holder->GetGameObject("Wall");
        if (!wall) return;
        wall->transform().SetParent(&transform(), false);
        wall->transform().SetLocalPosition(position);
        wallList.push_back(wall);
    }
}

// Puts a bystander and a mat in the middle of each blank list that is long enough; shorter lists
// stay bare ground.
void LevelSceneMgr::BuildRoles() {
    PrefabHolder* holder = PrefabHolder::Instance();
    const LevelConfigData* config = LevelModel::Instance().CurLevelConfig();
    if (!holder) return;
    for (const std::vector<int32_t>& area : config->blankList()) {
        if (area.size() < roleAreaCells) continue;
        // The list is sorted, so its ends are its smallest and largest cell.
        const int32_t first = area.front();
        const int32_t last = area.back();
        const auto cellCount = static_cast<int32_t>(mapGrid->grid.size());
        // Checking the two ends covers the whole sorted list. On a map of 100 cells, a list ending
        // in 99 passes and one ending in 100 is reported and skipped.
        if (first < 0 || last >= cellCount) {
            engine::Log::Error("LevelSceneMgr: a blank list of level " + std::to_string(config->id()) + " names cell " +
                               std::to_string(first < 0 ? first : last) + ", outside the " + std::to_string(cellCount) +
                               " cells of map \"" + config->mapRes() + "\"; no bystander stands there");
            continue;
        }
        const engine::Vector3 a = mapGrid->grid[static_cast<size_t>(first)];
        const engine::Vector3 b = mapGrid->grid[static_cast<size_t>(last)];
        // The point halfway between the two end cells: from x = -2 to x = 2 at the same depth the
        // direction is (1, 0, 0) and half the distance is 2, which gives x = 0.
        const engine::Vector3 middle = a + (b - a).normalized() * (engine::Vector3::Distance(a, b) * 0.5f);
        if (engine::GameObject* role = holder->GetGameObject("girl")) {
            role->transform().SetPosition({middle.x, roleHeight, middle.z});
            role->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
            roleGoList.push_back(role);
            // Two lists with different uses: roleGoList holds the objects to discard with the
            // level, mats included, while roleList holds only the bystanders whose hits can lose
            // it.
            if (auto* baseRole = role->GetComponent<BaseRole>()) roleList.push_back(baseRole);
        }
        if (engine::GameObject* mat = holder->GetGameObject("YogaMat")) {
            mat->transform().SetPosition({middle.x, matHeight, middle.z + matOffsetZ});
            roleGoList.push_back(mat);
        }
    }
}

// Entries that no longer refer to an object are skipped. Emptying mowerHashList as well matters: a
// number left over from a discarded mower would never be reported, and the next verdict would wait
// for it.
void LevelSceneMgr::ClearLastLevel() {
    for (const engine::Ref<engine::GameObject>& role : roleGoList) {
        if (role) Discard(role.get());
    }
    for (const engine::Ref<GrassCell2>& cell : grassList) {
        if (cell) Discard(&cell->gameObject());
    }
    for (const engine::Ref<engine::GameObject>& wall : wallList) {
        if (wall) Discard(wall.get());
    }
    for (const engine::Ref<MowerItem>& mower : fissonMowerList) {
        if (mower) Discard(&mower->gameObject());
    }
    grassList.clear();
    wallList.clear();
    roleGoList.clear();
    roleList.clear();
    fissonMowerList.clear();
    mowerHashList.clear();
}

void LevelSceneMgr::Discard(engine::GameObject* object) {
    // Deactivated first, so its volumes leave the physics world now: the next level is built in
    // this frame and must neither be cut nor be aimed at through the old level's objects.
    object->SetActive(false);
    Destroy(object);
}

void LevelSceneMgr::OnLevelGamePlay() {
    // A level whose map is missing was reported when it was built.
    if (!mapGrid) return;
    if (!mowerItem) {
        // Scene data without the mower: play cannot start, and the scene's author must hear why.
        engine::Log::Error("LevelSceneMgr on '" + gameObject().name() +
                           "': its field mowerItem names no MowerItem; the level cannot be played");
        return;
    }
    if (!mowerInput) return;
    mowerInput->target = &mowerItem->gameObject();
    mowerInput->isInput = true;
    // Resets shots and progress and draws the target, so it has to run before the first shot is
    // spent.
    LevelModel::Instance().LevelStart();
    if (pathCreator) pathCreator->isRefresh = true;
}

void LevelSceneMgr::OnInputStartRotate() {
    if (pathCreator) pathCreator->isRefresh = true;
}

// Fires the shot. Aiming and the path's refreshing are switched off before the mower starts, and
// input stays off until OnMowerReady() or the next start of play.
void LevelSceneMgr::OnInputEndRotate() {
    // Every controller in the scene hears the one aiming input; one that never started play has
    // no shot to fire.
    if (!mowerItem) return;
    mowerHashList.clear();
    // Spent before the run, so bullet() already excludes this shot when the run is judged: firing
    // the last one takes it from 1 to 0.
    LevelModel::Instance().Shot();
    if (doorItem) doorItem->HideAllLine();
    mowerInput->isInput = false;
    if (pathCreator) pathCreator->isRefresh = false;
    if (LevelDriver* driver = LevelDriver::Current()) driver->SetRunning(true);
    rkFW::SoundVibrationManager::Instance().PlayLoopSound("mowing", 1.0f);
    // Listed before the run starts, so that the mower's report finds its number.
    mowerHashList.push_back(mowerItem->IdentityNumber());
    mowerItem->StartRun(MowerItem::RunEndCallback::Bind<&LevelSceneMgr::OnMowerRunEnd>(this));
}

// Sends out one copy of the main mower per path. Their numbers join the main mower's in
// mowerHashList, which prolongs the current shot until the copies have finished too.
void LevelSceneMgr::Fission(const std::vector<std::vector<engine::Vector3>>& directionList) {
    if (levelState != LevelState::Playing || !mowerItem) return;
    for (const std::vector<engine::Vector3>& path : directionList) {
        // A heading needs two points, so a shorter path gets no mower.
        if (path.size() < 2) continue;
        const engine::Vector3 heading = (path[1] - path[0]).normalized();
        MowerItem* clone = engine::Instantiate(*mowerItem);
        if (!clone) return;
        // Placed one unit along the first segment: for a path from (0, 0, 0) to (0, 0, 5) the
        // heading is (0, 0, 1) and the copy is put at (0, 0, 1).
        clone->transform().SetPosition(path[0] + heading);
        clone->transform().LookAt(path[1]);
        // The copy is made from the main mower, so it has to be marked as a split one before its
        // run begins.
        clone->SetIsMain(false);
        clone->StartRun(path, MowerItem::RunEndCallback::Bind<&LevelSceneMgr::OnMowerRunEnd>(this));
        mowerHashList.push_back(clone->IdentityNumber());
        fissonMowerList.emplace_back(clone);
    }
}

// Called as each mower finishes; only the report that empties the list goes on to the verdict.
// With a main mower and two split ones, the first two reports return early and the third judges
// the shot.
void LevelSceneMgr::OnMowerRunEnd(int32_t womerHash) {
    const auto reported = std::find(mowerHashList.begin(), mowerHashList.end(), womerHash);
    if (reported != mowerHashList.end()) {
        engine::Log::Debug("Exsit: " + std::to_string(womerHash));
        mowerHashList.erase(reported);
    }
    if (!mowerHashList.empty()) return;
    rkFW::SoundVibrationManager::Instance().StopLoopSound();
    // The level has already ended or been torn down, so neither progress nor an event may come
    // from this run.
    if (levelState == LevelState::Closed) return;
    const float percent = GetFullPercent();
    LevelModel& model = LevelModel::Instance();
    // Stored before the event is raised, because listeners read the progress from the model.
    model.SetLevelProgress(percent);
    EventDispatch::LevelShotEnd();
    // The bystanders have already lost the level; its failure routine ends it.
    if (levelState == LevelState::Losing) return;
    // The order decides ties. Hitting the bystanders loses even if enough grass was cut, and
    // reaching the target wins even with no shots left: with a target of 0.8, cutting 45 of 50
    // tufts on the last shot gives 0.9 and a win.
    if (AllRolesKilled()) {
        EndLevel(false);
    } else if (percent >= model.LevelTarget()) {
        EndLevel(true);
    } else if (model.bullet() < 1) {
        EndLevel(false);
    } else {
        mowerItem->GetReady(readyDelay, engine::Delegate<void()>::Bind<&LevelSceneMgr::OnMowerReady>(this));
    }
}

void LevelSceneMgr::OnMowerReady() {
    mowerInput->isInput = true;
    if (LevelDriver* driver = LevelDriver::Current()) driver->SetRunning(false);
    // Redrawn once by hand, as this class leaves isRefresh off from the shot until the player
    // starts turning again.
    if (pathCreator) pathCreator->RefreshLine();
}

void LevelSceneMgr::EndLevel(bool won) {
    // Closed before the driver is told, so that nothing its reaction sets off can end the level a
    // second time, and a new level begun from there is not closed afterwards.
    levelState = LevelState::Closed;
    LevelDriver* driver = LevelDriver::Current();
    if (!driver) return;
    if (won) {
        driver->Win();
    } else {
        driver->Lose();
    }
}

// Counted over tufts, not cells: 30 cut out of 120 give 0.25. A level without tufts gives 0, which
// avoids dividing by zero.
float LevelSceneMgr::GetFullPercent() const {
    int32_t cut = 0;
    int32_t total = 0;
    for (const engine::Ref<GrassCell2>& cell : grassList) {
        cut += cell->GetCutedCount();
        total += cell->count();
    }
    return total > 0 ? static_cast<float>(cut) / static_cast<float>(total) : 0.0f;
}

bool LevelSceneMgr::CheckProgress() const { return GetFullPercent() >= LevelModel::Instance().LevelTarget(); }

void LevelSceneMgr::ClearDoorLine() {
    if (doorItem) doorItem->ClearDoorLine();
}

bool LevelSceneMgr::AllRolesKilled() const {
    return std::all_of(roleList.begin(), roleList.end(), [](const auto& role) { return role->IsKill(); });
}

// Runs at each bystander's first hit but acts only when none is left standing. From then on
// OnMowerRunEnd() still records progress but leaves the ending to the routine started here.
void LevelSceneMgr::OnLevelHitRole() {
    if (levelState != LevelState::Playing || !AllRolesKilled()) return;
    // Decided now, so that a run finishing during the delay cannot decide the level too.
    levelState = LevelState::Losing;
    failRoutine = StartCoroutine(FailLevelAfterHits());
}

engine::Routine LevelSceneMgr::FailLevelAfterHits() {
    co_await engine::WaitForSeconds(hitAllRolesDelay);
    if (mowerItem) mowerItem->StopMove();
    for (const engine::Ref<MowerItem>& mower : fissonMowerList) {
        if (mower) mower->StopMove();
    }
    // Stopped here directly, without waiting for the last mower's report to do it.
    rkFW::SoundVibrationManager::Instance().StopLoopSound();
    EndLevel(false);
}
