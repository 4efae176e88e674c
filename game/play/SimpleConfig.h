#pragma once
// The designers' tuning values for play, stored with the game scene and read through Instance().
// The constructor values are the ones the game scene "Main" carries; why each was chosen:
// - MoveSpeed 18 units/s: a four-bounce run covers about 90 units, so a shot plays out in about
//   five seconds; slower runs felt sluggish, faster ones made the cutting hard to follow.
// - RotateTime 0.12 s: the turn at a bounce reads as a snap off the wall, not a curve.
// - dwellTime 0.05 s: a barely visible pause at each bounce, so the impact smoke registers.
// - mowerColliderRadius 1.2: a swath of about 2.5 cells, drawn by a mower model of that width.
//   Played through with the six shipped levels (three shots, best aims found by search), this
//   cuts about a third of a lawn with the first shot and 0.65 to 0.95 after the last; with 0.75
//   the best three shots of the open levels stayed below 0.6.
// - LevelPassMin/Max 0.50/0.60: below what good aims reach on every shipped level, so a level is
//   won on the second or third shot and a weak first shot can still be made up for; the spread
//   keeps retries from feeling identical.
// - Angle correction on, 10 to 25 degrees: a near head-on bounce would send the mower back over
//   its own lane and cut nothing new; a noticeable but not surprising bend keeps runs productive.
//   The aim line shows the uncorrected bounce; the first segment is never bent.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"

class SimpleConfig : public engine::Behaviour {
public:
    /// The live tuning component; null before the game scene's copy has been created.
    static SimpleConfig* Instance();

    /// Mower speed along a path segment, units per second.
    float MoveSpeed = 18.0f;
    /// Seconds a mower takes to turn toward the next path point.
    float RotateTime = 0.12f;
    /// Seconds of rest on reaching a path point, added to each segment's travel time.
    float dwellTime = 0.05f;
    /// Radius of the mower's cutting volume, units.
    float mowerColliderRadius = 1.2f;
    /// Range of a level's target cut share, 0 to 1.
    float LevelPassMin = 0.50f;
    float LevelPassMax = 0.60f;
    /// Plan the run's path again with angle correction when a run starts.
    bool IsAngleCorrection = true;
    /// Range of the turn, in degrees, given to a bounce within 20 degrees of the wall's normal.
    float MinAngleCorrection = 10.0f;
    float MaxAngleCorrection = 25.0f;

    /// Serialised fields, in the designers' order.
    static void Fields(engine::FieldVisitor& visitor, SimpleConfig& config);

    /// Becomes Instance() and keeps its object across scene changes. A target share outside 0 to 1
    /// becomes the nearest end and a minimum above the maximum becomes the maximum, each with one
    /// warning naming the field.
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckTargets();
};
