#pragma once
// One grass tuft: cut, once, the moment a mower's cutting volume (tag "Mower") touches its
// trigger volume; a cut tuft switches its volume and renderer off and never comes back.
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

class GrassItem final : public engine::Behaviour {
public:
    /// Finds the tuft's own trigger volume and renderer.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The tuft has been cut.
    bool isCuted() const { return cut; }
    /// Sets the callback called when the tuft is cut (may be empty).
    void SetData(engine::Delegate<void()> callback) { OnCutCallback = std::move(callback); }
    /// Makes the tuft uncut again: volume and renderer on.
    void ResetState();

private:
    bool cut = false;
    engine::Ref<engine::Collider> itemCollider;
    engine::Ref<engine::Renderer> itemRenderer;
    engine::Delegate<void()> OnCutCallback;
};
