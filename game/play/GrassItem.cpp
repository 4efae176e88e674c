/*
 * Switches a tuft off when a mower touches it and remembers that in a flag, which makes later
 * touches do nothing.
 */
#include "game/play/GrassItem.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/play/LayerManager.h"

void GrassItem::Awake() {
    itemCollider = GetComponent<engine::Collider>();
    itemRenderer = GetComponent<engine::Renderer>();
}

void GrassItem::OnTriggerEnter(engine::Collider& other) {
    if (cut || !other.CompareTag(std::string(LayerManager::Tag_Mower))) return;
    // Runs before the flag is set, so a callback that asks isCuted() still gets false.
    if (OnCutCallback) OnCutCallback();
    if (itemCollider) itemCollider->SetEnabled(false);
    if (itemRenderer) itemRenderer->SetEnabled(false);
    cut = true;
}

void GrassItem::ResetState() {
    if (itemCollider) itemCollider->SetEnabled(true);
    if (itemRenderer) itemRenderer->SetEnabled(true);
    cut = false;
}
