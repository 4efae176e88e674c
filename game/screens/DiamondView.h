#pragma once
// A counter whose background keeps the same margin around its number for any number of digits.
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/ui/ViewBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class DiamondView : public rkFW::ViewBase {
public:
    /// Shows `value` and widens or narrows "Bg" to the text's new width plus the margin measured
    /// when the view was set up.
    void SetNum(int32_t value);
    int32_t currValue() const { return value; }

protected:
    void Init() override;

private:
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::ui::RectTransform> rectBg;
    int32_t value = 0;
    /// Width of "Bg" minus the preferred width of the text the panel object holds.
    float offset = 0;
};
