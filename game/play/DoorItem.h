#pragma once
// The split door: a gate on the lawn that, while the player aims through it, draws a fan of extra
// paths from where the aim crosses it, and hands those paths to the level controller when the main
// mower, aimed through the gate, passes it before touching anything, so that one split mower runs
// each of them.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Ray.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class LineRenderer;
}  // namespace engine

class DoorItem : public engine::Behaviour {
public:
    /// The gate's passage volume (a trigger on the door's own object).
    engine::Ref<engine::BoxCollider> doorCollider;
    /// Child "ConverterWall", the left post.
    engine::Ref<engine::GameObject> leftGoalpostTrans;
    /// Child "ConverterWall (1)", the right post.
    engine::Ref<engine::GameObject> rightGoalpostTrans;
    /// Child "PortalWall", the gate's panel.
    engine::Ref<engine::GameObject> wallTrans;
    /// Child "Bottom", the gate's floor.
    engine::Ref<engine::GameObject> floorTrans;
    /// Child "Line", a hidden object with a line renderer: the template of the fan's lines.
    engine::Ref<engine::GameObject> linePrefab;
    /// The fan's lines, created on demand and kept across levels (children "line_0", "line_1", ...).
    std::vector<engine::Ref<engine::LineRenderer>> lineList;
    /// Directions of the fan of the current aim through the gate: -angle, +angle, -2 angle,
    /// +2 angle, ...; empty while the aim misses the gate.
    std::vector<engine::Vector3> directionList;
    /// The bouncing path of each direction from the crossing, at ground height: what the fan's
    /// lines show and what the split mowers run.
    std::vector<std::vector<engine::Vector3>> pathList;
    /// Number of lines the current level uses.
    int32_t count = 0;
    /// Degrees between neighbouring lines of the fan.
    int32_t angle = 30;
    /// Distance, in units, between neighbouring mowers of the fan (the main one, on the aim,
    /// included) as the split mowers are born: about a mower's length, so that they read as
    /// separate mowers. Each split mower starts as far along its line as that takes, or at the
    /// line's first bounce when that is nearer.
    float splitSpacing = 2.1f;
    /// Where the aim line last crossed the door.
    engine::Vector3 hitPoint;
    /// The current aim passes through the gate on its first segment; the shot keeps the last aim's
    /// answer, and the door splits only a mower whose aim passed through.
    bool isThrough = false;
    /// The door has already split the main mower of the current shot.
    bool isTriggered = false;

    static void Fields(engine::FieldVisitor& visitor, DoorItem& door);

    /// Finds the passage volume and the named children and hides the line template.
    void Awake() override;
    /// Splits the main mower when it leaves the gate cleanly, once per shot.
    void OnTriggerExit(engine::Collider& other) override;

    /// Sets the number of lines for the level (the level controller passes doorType - 1): creates
    /// the missing lines, empties and shows lines 0..lineCount-1 and hides the rest.
    void SetCount(int32_t lineCount);
    /// Makes the passage `width` units wide, with the posts half a unit outside it on each side and
    /// panel and floor scaled to match; a width of 0 or less keeps the gate as it is.
    void SetDoorWidth(float width);
    /// Called every frame the aim line `ray` passes through the gate, entering it at `crossing`:
    /// computes the fan of directions around the ray's direction and each one's bouncing path
    /// from there with `hitCount` bounces after the first (the aim line's own count), and draws them.
    void SetRay(engine::Vector3 crossing, engine::Ray ray, int32_t hitCount);
    /// Called when a shot is fired: hides the lines and arms the door for this shot's aim.
    void HideAllLine();
    /// Called when the aim line misses the gate: the fan is forgotten and the lines lose their
    /// points but stay shown.
    void ClearDoorLine();
};

/// Makes DoorItem known to scene data; the game's component registration calls it once.
void RegisterDoorComponents();
