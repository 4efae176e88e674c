#include "game/play/DoorItem.h"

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
#include "game/play/LayerManager.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"

namespace {

/// Bounces after the first that every door path gets, as for the aim line.
constexpr int32_t pathHitCount = 3;
/// The fan is drawn at the aim line's height, above the grass.
constexpr float lineHeight = 1.5f;
/// Posts and panel are modelled for a gate one unit wider than its passage; at scale 1 along x
/// the panel and the floor span 10 units.
constexpr float postMargin = 1.0f;
constexpr float panelScalePerUnit = 0.1f;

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

}  // namespace

void DoorItem::Fields(engine::FieldVisitor& visitor, DoorItem& door) { visitor.Field("angle", door.angle); }

void DoorItem::Awake() {
    doorCollider = GetComponent<engine::BoxCollider>();
    if (!doorCollider) engine::Log::Error("DoorItem: no passage volume on '" + name() + "'");
    leftGoalpostTrans = FindChild(transform(), "ConverterWall");
    rightGoalpostTrans = FindChild(transform(), "ConverterWall (1)");
    wallTrans = FindChild(transform(), "PortalWall");
    floorTrans = FindChild(transform(), "Bottom");
    linePrefab = FindChild(transform(), "Line");
    lineList.clear();
    directionList.clear();
    if (linePrefab) linePrefab->SetActive(false);
}

void DoorItem::SetCount(int32_t lineCount) {
    count = lineCount;
    while (linePrefab && static_cast<int32_t>(lineList.size()) < count) {
        engine::GameObject* copy = engine::Instantiate(*linePrefab, &transform());
        copy->SetName("line_" + std::to_string(lineList.size()));
        rkFW::NodeExtension::Reset(*copy);
        auto* line = copy->GetComponent<engine::LineRenderer>();
        if (!line) {
            engine::Log::Error("DoorItem: the line template has no line renderer");
            engine::Object::Destroy(copy);
            break;
        }
        lineList.push_back(line);
    }
    for (size_t k = 0; k < lineList.size(); ++k) {
        lineList[k]->positions.clear();
        lineList[k]->gameObject().SetActive(static_cast<int32_t>(k) < count);
    }
}

void DoorItem::SetDoorWidth(float width) {
    if (width <= 0) return;
    if (doorCollider) {
        engine::Vector3 size = doorCollider->size;
        size.x = width;
        doorCollider->size = size;
    }
    const float gateWidth = width + postMargin;
    SetWorldX(leftGoalpostTrans, -0.5f * gateWidth);
    SetWorldX(rightGoalpostTrans, 0.5f * gateWidth);
    SetLocalScaleX(wallTrans, panelScalePerUnit * gateWidth);
    SetLocalScaleX(floorTrans, panelScalePerUnit * gateWidth);
}

void DoorItem::SetRay(engine::Vector3 crossing, engine::Ray ray) {
    hitPoint = crossing;
    isThrough = true;
    directionList.clear();
    const engine::Vector3 aim = ray.direction.normalized();
    if (count > 1) {
        for (int32_t i = 0; i < count / 2; ++i) {
            const float turn = static_cast<float>((i + 1) * angle);
            directionList.push_back(engine::Quaternion::Euler(0, -turn, 0) * aim);
            directionList.push_back(engine::Quaternion::Euler(0, turn, 0) * aim);
        }
    }
    for (size_t k = 0; k < directionList.size() && k < lineList.size(); ++k) {
        std::vector<engine::Vector3> points =
            MovePathCreator::GetWallReflect(hitPoint, directionList[k], pathHitCount, false);
        for (engine::Vector3& point : points) point.y = lineHeight;
        lineList[k]->positions = std::move(points);
        lineList[k]->gameObject().SetActive(true);
    }
}

void DoorItem::HideAllLine() {
    isThrough = false;
    isTriggered = false;
    for (size_t k = 0; k < lineList.size() && static_cast<int32_t>(k) < count; ++k)
        lineList[k]->gameObject().SetActive(false);
}

void DoorItem::ClearDoorLine() {
    for (size_t k = 0; k < lineList.size() && static_cast<int32_t>(k) < count; ++k) lineList[k]->positions.clear();
}

void DoorItem::OnTriggerExit(engine::Collider& other) {
    if (isTriggered || !other.gameObject().CompareTag(LayerManager::Tag_Mower)) return;
    engine::Transform* mowerObject = other.transform().parent();
    MowerItem* mower = mowerObject ? mowerObject->gameObject().GetComponent<MowerItem>() : nullptr;
    if (!mower || mower->isHasCollision() || !mower->IsMain()) return;
    isTriggered = true;
    std::vector<std::vector<engine::Vector3>> paths;
    for (const engine::Vector3& direction : directionList)
        paths.push_back(MovePathCreator::GetWallReflect(hitPoint, direction, pathHitCount, false));
    if (LevelSceneMgr* level = LevelSceneMgr::Instance()) {
        level->Fission(paths);
    } else {
        engine::Log::Error("DoorItem: no level controller to split the mower");
    }
}

void RegisterDoorComponents() { engine::ComponentRegistry::Register<DoorItem>("DoorItem"); }
