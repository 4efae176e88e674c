/*
 * Init measures the background's margin once and SetNum adds it to each new text width; a number
 * set before Init is only stored.
 */
#include "game/screens/DiamondView.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void DiamondView::Init() {
    txtValue = &Find<engine::ui::Text>("Num");
    rectBg = &FindRect("Bg");
    offset = rectBg->sizeDelta.x - txtValue->preferredWidth();
}

void DiamondView::SetNum(int32_t newValue) {
    value = newValue;
    if (!txtValue || !rectBg) return;
    txtValue->text = std::to_string(newValue);
    rectBg->sizeDelta.x = txtValue->preferredWidth() + offset;
}
