/*
 * Switches the background's whole object on or off, opposite to the mute flag; a null image is
 * passed over.
 */
#include "game/screens/ToggleBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ToggleBackground::Show(engine::ui::Image* background, bool isMute) {
    if (background) background->gameObject().SetActive(!isMute);
}
