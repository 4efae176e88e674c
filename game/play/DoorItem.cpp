/*
 * Spreads the aim line into a fan at a gate and, when the main mower leaves the gate's volume,
 * hands the fan's paths to the level controller to split the mower. SetCount prepares the lines,
 * SetRay fills directionList and pathList and sets isThrough, and ClearDoorLine undoes that.
 * OnTriggerExit reads the pathList of the latest SetRay, so the split follows the fan last worked
 * out. isTriggered holds the gate to one split until HideAllLine resets it.
 */
#include "game/play/DoorItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "framework/core/NodeExtension.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/LayerManager.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"

namespace {

/// The fan is drawn at the aim line's height, above the grass.
constexpr float lineHeight = 1.5f;
/// Posts and panel are modelled for a gate one unit wider than its passage; at scale 1 along x
/// the panel and the floor span 10 units.
constexpr float postMargin = 1.0f;
constexpr float panelScalePerUnit = 0.1f;

// A missing child is logged and gives null, which the two setters below ignore, so a gate lacking
// one part still sizes the others.
engine::GameObject* FindChild(engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    if (!child) {
        engine::Log::Error("DoorItem: missing child '" + std::string(name) + "' under '" + parent.gameObject().name() +
                           "'");
    }
    return child ? &child->gameObject() : nullptr;
}

void SetLocalScaleX(engine::GameObject* object, float x) {
    if (!object) return;
    engine::Vector3 scale = object->transform().localScale();
    scale.x = x;
    object->transform().SetLocalScale(scale);
}

void SetWorldX(engine::GameObject* object, float x) {
    if (!object) return;
    engine::Vector3 position = object->transform().position();
    position.x = x;
    object->transform().SetPosition(position);
}

// The level controller places each split mower this far along its path's first segment.
constexpr float controllerPlacement = 1.0f;

// The split mower's run begins `distance` along the first segment of its fan path, so that the
// split mowers are born apart, though never beyond the line's first bounce; the rest of the path
// is the line the player saw.
std::vector<engine::Vector3> SplitMowerPath(std::vector<engine::Vector3> path, float distance) {
    // The path needs at least two points. It is taken by value, so moving its start leaves the
    // door's pathList as it was.
    const engine::Vector3 firstSegment = path[1] - path[0];
    // One unit is held back for the controller's own step. On a first segment of 5 units a
    // distance of 7 is cut to 4, and the step then ends at the bounce. A segment shorter than that
    // step keeps its start.
    const float furthest = std::max(0.0f, firstSegment.magnitude() - controllerPlacement);
    path[0] += firstSegment.normalized() * std::clamp(distance, 0.0f, furthest);
    return path;
}

}  // namespace

void DoorItem::Fields(engine::FieldVisitor& visitor, DoorItem& door) {
    visitor.Field("angle", door.angle);
    visitor.Field("splitSpacing", door.splitSpacing);
}

void DoorItem::Awake() {
    doorCollider = GetComponent<engine::BoxCollider>();
    if (!doorCollider) engine::Log::Error("DoorItem: no passage volume on '" + name() + "'");
    leftGoalpostTrans = FindChild(transform(), "ConverterWall");
    rightGoalpostTrans = FindChild(transform(), "ConverterWall (1)");
    wallTrans = FindChild(transform(), "PortalWall");
    floorTrans = FindChild(transform(), "Bottom");
    linePrefab = FindChild(transform(), "Line");
    // SetCount takes the size of lineList as the number of lines already made, so the list must
    // start empty for this gate to make its own.
    lineList.clear();
    directionList.clear();
    if (linePrefab) linePrefab->SetActive(false);
}

void DoorItem::SetCount(int32_t lineCount) {
    count = lineCount;
    // Lines are added but not removed: going from 4 to 2 hides two of them, and a later rise to 4
    // shows them again. Without a template the loop makes none.
    while (linePrefab && static_cast<int32_t>(lineList.size()) < count) {
        engine::GameObject* copy = engine::Instantiate(*linePrefab, &transform());
        copy->SetName("line_" + std::to_string(lineList.size()));
        rkFW::NodeExtension::Reset(*copy);
        auto* line = copy->GetComponent<engine::LineRenderer>();
        if (!line) {
            engine::Log::Error("DoorItem: the line template has no line renderer");
            engine::Object::Destroy(copy);
            // The list has not grown, so going on would repeat the same failure without end.
            break;
        }
        lineList.push_back(line);
    }
    for (size_t k = 0; k < lineList.size(); ++k) {
        // Points left from an earlier aim would otherwise show as soon as the line is active.
        lineList[k]->positions.clear();
        lineList[k]->gameObject().SetActive(static_cast<int32_t>(k) < count);
    }
}

void DoorItem::SetDoorWidth(float width) {
    // A width of zero or less leaves the gate at its present size.
    if (width <= 0) return;
    if (doorCollider) {
        engine::Vector3 size = doorCollider->size;
        size.x = width;
        doorCollider->size = size;
    }
    // The volume gets the bare width, the visible parts one unit more. A width of 4 gives a
    // gateWidth of 5, posts at world x -2.5 and 2.5, and a scale of 0.5 for panel and floor. The
    // posts are thus centred on world x 0, wherever the gate itself stands.
    const float gateWidth = width + postMargin;
    SetWorldX(leftGoalpostTrans.get(), -0.5f * gateWidth);
    SetWorldX(rightGoalpostTrans.get(), 0.5f * gateWidth);
    SetLocalScaleX(wallTrans.get(), panelScalePerUnit * gateWidth);
    SetLocalScaleX(floorTrans.get(), panelScalePerUnit * gateWidth);
}

void DoorItem::SetRay(engine::Vector3 crossing, engine::Ray ray, int32_t hitCount) {
    hitPoint = crossing;
    isThrough = true;
    directionList.clear();
    pathList.clear();
    const engine::Vector3 aim = ray.direction.normalized();
    if (count > 1) {
        // Directions come in pairs, left before right: a count of 4 with an angle of 15 gives
        // turns of -15, 15, -30 and 30 degrees, with none straight ahead. An odd count gives one
        // direction fewer than count.
        for (int32_t i = 0; i < count / 2; ++i) {
            const float turn = static_cast<float>((i + 1) * angle);
            directionList.push_back(engine::Quaternion::Euler(0, -turn, 0) * aim);
            directionList.push_back(engine::Quaternion::Euler(0, turn, 0) * aim);
        }
    }
    for (const engine::Vector3& direction : directionList)
        pathList.push_back(MovePathCreator::GetWallReflect(hitPoint, direction, hitCount, false));
    // Paths and lines pair up by index. Where lines are lacking the paths are still complete, so
    // the split does not depend on what could be drawn.
    for (size_t k = 0; k < pathList.size() && k < lineList.size(); ++k) {
        // Only this copy is raised to the drawing height; pathList keeps the heights the mowers
        // are to run at.
        std::vector<engine::Vector3> points = pathList[k];
        for (engine::Vector3& point : points) point.y = lineHeight;
        lineList[k]->positions = std::move(points);
        lineList[k]->gameObject().SetActive(true);
    }
}

// Leaves isThrough and pathList alone, so a mower can still be split along a fan that is no longer
// drawn, and readies the gate for another split.
void DoorItem::HideAllLine() {
    isTriggered = false;
    for (size_t k = 0; k < lineList.size() && static_cast<int32_t>(k) < count; ++k)
        lineList[k]->gameObject().SetActive(false);
}

// With isThrough off, OnTriggerExit ignores mowers and AimForecast adds no door paths, until
// SetRay sets it again.
void DoorItem::ClearDoorLine() {
    isThrough = false;
    directionList.clear();
    pathList.clear();
    for (size_t k = 0; k < lineList.size() && static_cast<int32_t>(k) < count; ++k) lineList[k]->positions.clear();
}

void DoorItem::OnTriggerExit(engine::Collider& other) {
    // A mower aimed beside the gate can still graze its volume with the cutting volume's rim.
    if (isTriggered || !isThrough || !other.gameObject().CompareTag(LayerManager::Tag_Mower)) return;
    // The tagged collider is expected on a child of the mower's object, so the MowerItem is looked
    // up on its parent.
    engine::Transform* mowerObject = other.transform().parent();
    MowerItem* mower = mowerObject ? mowerObject->gameObject().GetComponent<MowerItem>() : nullptr;
    // These checks come before isTriggered is set, so an exit that does not qualify leaves the
    // gate's split unused.
    if (!mower || mower->isHasCollision() || !mower->IsMain()) return;
    isTriggered = true;
    // Neighbouring lines `angle` apart are splitSpacing apart at this distance from the crossing.
    const float halfAngle = 0.5f * static_cast<float>(angle) * std::numbers::pi_v<float> / 180;
    // Two lines spread by an angle are 2 * distance * sin(angle / 2) apart, solved here for the
    // distance. A spacing of 2 at 30 degrees gives 2 / (2 * 0.259), about 3.86 units.
    const float bornAt = splitSpacing / (2 * std::sin(halfAngle));
    std::vector<std::vector<engine::Vector3>> paths;
    // The controller's step is taken off beforehand: for 3.86 the path starts 2.86 along and the
    // step brings the mower to 3.86, if the first segment is long enough.
    for (const std::vector<engine::Vector3>& path : pathList)
        paths.push_back(SplitMowerPath(path, bornAt - controllerPlacement));
    rkFW::SoundVibrationManager& feedback = rkFW::SoundVibrationManager::Instance();
    feedback.VibrateByPlatform();
    feedback.PlaySound("door_split", 1.0f);
    if (LevelSceneMgr* level = LevelSceneMgr::Instance()) {
        level->Fission(paths);
    } else {
        engine::Log::Error("DoorItem: no level controller to split the mower");
    }
}

void RegisterDoorComponents() { engine::ComponentRegistry::Register<DoorItem>("DoorItem"); }
