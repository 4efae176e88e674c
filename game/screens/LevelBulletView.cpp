/*
 * Shows the shots left as a column of icons. SetCount sizes the background and clones the icons,
 * each Shot fades the next one, and OnClose destroys them. Init has to find the template and its
 * grid first, otherwise SetCount stores the number and builds nothing.
 */
#include "game/screens/LevelBulletView.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

namespace {
// The background's margin around the column of icons, canvas units.
constexpr float backgroundMargin = 66;
constexpr float emptySeconds = 1;
constexpr const char* enableChild = "enable";
}  // namespace

void LevelBulletView::Init() {
    itemList.clear();
    rectBg = &FindRect("Bg");
    prefab = &FindObject("prefab");
    parent = FindNode("Grid");
    gridLayout = &Find<engine::ui::GridLayoutGroup>("Grid");
}

void LevelBulletView::SetCount(int32_t num) {
    shotsLeft = num;
    if (!rectBg || !prefab || !parent || !gridLayout) return;
    // A column of num icons has num - 1 gaps: three cells of height 50 with spacing 10 give 150 +
    // 20 + 66 = 236.
    rectBg->sizeDelta.y = gridLayout->cellSize.y * static_cast<float>(num) +
                          gridLayout->spacing.y * static_cast<float>(num - 1) + backgroundMargin;
    for (int32_t i = 0; i < num; ++i) {
        engine::GameObject* item = engine::Instantiate(*prefab, parent.get());
        item->SetName("Item_" + std::to_string(i));
        item->SetActive(true);
        item->transform().SetLocalScale(engine::Vector3::one());
        item->transform().SetLocalPosition(engine::Vector3::zero());
        if (engine::Transform* enable = item->transform().Find(enableChild)) {
            enable->gameObject().SetActive(true);
        } else {
            engine::Log::Error("LevelBulletView: the shot icon " + uiName + "/Bullet/prefab has no child \"" +
                               enableChild + "\"");
        }
        itemList.emplace_back(item);
    }
}

void LevelBulletView::Shot() {
    --shotsLeft;
    // The lowered count is also the index of the icon to empty: with three icons the first shot
    // fades Item_2 and the third Item_0. A further shot makes the count negative and fades
    // nothing.
    if (shotsLeft < 0 || shotsLeft >= static_cast<int32_t>(itemList.size()) || !itemList[shotsLeft]) return;
    engine::Transform* enable = itemList[shotsLeft]->transform().Find(enableChild);
    engine::ui::Image* image = enable ? enable->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    // Only this child's image fades; the icon object stays in the grid, so the others keep their
    // places.
    if (image) engine::ui::UITween::Fade(*image, 0, emptySeconds).SetEase(engine::Ease::InSine);
}

void LevelBulletView::OnClose() {
    for (const auto& item : itemList)
        if (item) engine::Object::Destroy(item.get());
    itemList.clear();
}
