/*
 * Folds a menu into its own rectangle and opens it again by scaling the items and resizing the
 * background. Init measures both sizes, subclasses then add items, and the fold methods work from
 * that list and those sizes. The order of adding sets the order of the stagger.
 */
#include "framework/ui/FoldMenuView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

namespace rkFW {
namespace {

constexpr float FoldSeconds = 0.2f;
constexpr float FoldStagger = 0.05f;
constexpr float BgFoldStagger = 0.025f;
constexpr float BgUnfoldSeconds = 0.2f;
constexpr float UnfoldSeconds = 0.15f;
constexpr float UnfoldStagger = 0.025f;
constexpr float UnfoldDelay = 0.1f;

}  // namespace

void FoldMenuView::Init() {
    subRectList.clear();
    rectSelf = &FindRect("");
    // Both sizes must be read before the first fold, because folding overwrites the background's
    // sizeDelta.
    miniSize = rectSelf->sizeDelta;
    rectBg = &FindRect("Bg");
    fullSize = rectBg->sizeDelta;
}

void FoldMenuView::AddSubRect(engine::ui::RectTransform& rect) { subRectList.emplace_back(&rect); }

void FoldMenuView::Fold() {
    // Set before the animation runs, so isFold tells the state being moved to, not the one on
    // screen.
    folded = true;
    engine::Sequence sequence = engine::Sequence::Create();
    const size_t count = subRectList.size();
    for (size_t i = 0; i < count; ++i) {
        // A skipped item still uses up its index, so the delays of the others do not shift.
        if (!subRectList[i]) continue;
        // With four items the last starts at 3 · 0.05 = 0.15 s and ends at 0.35 s; the background
        // runs from 0.1 to 0.3 s.
        sequence.Join(engine::Tween::Scale(subRectList[i]->transform(), engine::Vector3::zero(), FoldSeconds)
                          .SetEase(engine::Ease::InOutCubic)
                          .SetDelay(static_cast<float>(i) * FoldStagger));
    }
    if (rectBg)
        sequence.Join(engine::ui::UITween::Size(*rectBg, miniSize, FoldSeconds)
                          .SetEase(engine::Ease::InOutCubic)
                          .SetDelay(static_cast<float>(count) * BgFoldStagger));
    sequence.SetUnscaledTime();
}

void FoldMenuView::Unfold() {
    folded = false;
    engine::Sequence sequence = engine::Sequence::Create();
    if (rectBg)
        sequence.Join(engine::ui::UITween::Size(*rectBg, fullSize, BgUnfoldSeconds).SetEase(engine::Ease::InOutCubic));
    const size_t count = subRectList.size();
    for (size_t k = 0; k < count; ++k) {
        // Walks backwards: of four items, k = 0 takes index 3 after 0.1 s and k = 3 takes index 0
        // after 0.175 s.
        const engine::Ref<engine::ui::RectTransform>& item = subRectList[count - 1 - k];
        if (!item) continue;
        sequence.Join(engine::Tween::Scale(item->transform(), engine::Vector3::one(), UnfoldSeconds)
                          .SetEase(engine::Ease::InOutCubic)
                          .SetDelay(static_cast<float>(k) * UnfoldStagger + UnfoldDelay));
    }
    sequence.SetUnscaledTime();
}

void FoldMenuView::Swith() {
    if (folded) {
        Unfold();
    } else {
        Fold();
    }
}

void FoldMenuView::FoldWithoutTween() {
    folded = true;
    for (const auto& item : subRectList)
        if (item) item->transform().SetLocalScale(engine::Vector3::zero());
    if (rectBg) rectBg->sizeDelta = miniSize;
}

}  // namespace rkFW
