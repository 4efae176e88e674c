#pragma once
// Plays procedural motion clips on its object and the object's children, one named state at a
// time, switching at once or cross-fading between states. States come from a controller asset
// (`controller`) and from `states` set in code; a name in both uses the one in `states`. The
// animator moves transforms in headless runs as well, since gameplay can see where things are.
// It adds its motion to whatever else places the transforms (tweens, game code): each frame it
// takes back its last offset and applies the new one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class FieldVisitor;
class Transform;

class Animator : public Behaviour {
public:
    /// The controller asset, {"asset": "Animations/Girl"} in scene data; may be null.
    std::shared_ptr<AnimatorController> controller;
    /// State played when the animator starts, unless one was chosen before; empty: rest.
    std::string defaultState;
    /// Multiplies the game time the clips advance by.
    float speed = 1;
    std::vector<AnimationClip> states;

    static void Fields(FieldVisitor& visitor, Animator& animator);

    /// Switches to `state` at once.
    void Play(const std::string& state) { CrossFade(state, 0); }
    /// Blends from the current state into `state` over `fadeSeconds` of game time. Switching to
    /// the state already playing changes nothing; an unknown state is logged and ignored.
    void CrossFade(const std::string& state, float fadeSeconds);

    /// The state playing (the one faded into); empty before any.
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    bool isInTransition() const { return isFading_; }
    /// Seconds the current state has played, scaled by `speed`.
    float stateTime() const { return currentTime_; }

    void Start() override;
    void Update() override;

private:
    /// The clip the targets' channel lists were taken from, and its channel paths then: the lists
    /// hold while the same clip plays with the same paths, so a frame compares no path to a target.
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<std::string> paths;

        bool Holds(const AnimationClip* playing) const;
        void Take(const AnimationClip* playing);
    };
    struct Target {
        std::string path;
        Ref<Transform> transform;
        PoseOffset applied;
        /// The channels that move this target in the clip playing and in the one faded from.
        std::vector<size_t> nowChannels;
        std::vector<size_t> beforeChannels;
    };

    const AnimationClip* FindState(const std::string& name);
    /// Adds the transform at `path` as a target, or logs once that it is missing and gives null.
    Target* AddTarget(const std::string& path);
    /// Takes each target's channels from the clips now playing, and lists the paths not met yet.
    void Bind(const AnimationClip* now, const AnimationClip* before);
    void BindTarget(Target& target, const AnimationClip* now, const AnimationClip* before) const;
    void Apply();
    /// Moves one target from the offset it was given last to the one the clips give now.
    void ApplyTo(Target& target, const AnimationClip* now, const AnimationClip* before);

    std::string current_;
    std::string previous_;
    float currentTime_ = 0;
    float previousTime_ = 0;
    bool isFading_ = false;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    std::vector<Target> targets_;
    ClipBinding boundNow_;
    ClipBinding boundBefore_;
    /// Paths of the bound clips' channels that have no target yet; looked for at every frame,
    /// since the object may come later.
    std::vector<std::string> unmetPaths_;
    std::vector<std::string> missingPaths_;  // logged once each
};

}  // namespace engine
