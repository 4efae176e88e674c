#pragma once
// One icon per shot left, stacked in a grid over a background that grows with their number; a
// fired shot empties the last full icon.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/ViewBase.h"

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine::ui

class LevelBulletView : public rkFW::ViewBase {
public:
    /// Sizes "Bg" for `num` icons and adds `num` full copies of "prefab" under "Grid", named
    /// Item_0 … Item_{num−1}. Earlier icons stay; the level panel calls this once per opening.
    void SetCount(int32_t num);
    /// One shot fewer: the icon at the new count fades its "enable" image out over 1 s (in-sine).
    /// Nothing changes when no icon is left.
    void Shot();

    int32_t count() const { return shotsLeft; }
    const std::vector<engine::Ref<engine::GameObject>>& items() const { return itemList; }

protected:
    void Init() override;
    void OnClose() override;

private:
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::ui::RectTransform> rectBg;
    engine::Ref<engine::ui::GridLayoutGroup> gridLayout;
    std::vector<engine::Ref<engine::GameObject>> itemList;
    int32_t shotsLeft = 0;
};
