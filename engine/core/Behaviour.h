#pragma once
// A component with the engine's lifecycle hooks and the routines it owns. Hooks run in the frame
// order of Application::Frame; a routine stops for good when its owner is destroyed or its object
// is deactivated.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs the routine at once up to its first suspension; it then resumes in the frame loop.
    Coroutine StartCoroutine(Routine routine);
    /// As above, under a name that StopCoroutine(name) can stop.
    Coroutine StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    /// Number of routines still running on this behaviour.
    size_t RunningCoroutineCount() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// Whether the behaviour's class overrides either trigger message (one whose class is not
    /// known counts as hearing them).
    bool hearsTriggers() const { return frameHooks_.HearsTriggers(); }
    virtual void OnGUI() {}

protected:
    Behaviour();

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    FrameHooks frameHooks_ = FrameHooks::All();
    // Where the behaviour sits in each of the world's pass lists; notListed when it is in none.
    static constexpr size_t notListed = static_cast<size_t>(-1);
    std::array<size_t, framePassCount> listIndex_{notListed, notListed, notListed, notListed, notListed};
    int resumeDepth_ = 0;         // >0 while one of this behaviour's routines is executing
    std::vector<std::unique_ptr<RoutineState>> routines_;

    void ResumeRoutines(RoutinePhase phase);
    void SweepStoppedRoutines();
};

}  // namespace engine

#include "engine/core/GameObject.h"
