#pragma once
// A view whose items fold away into its own rectangle (a button) and unfold again with a staggered
// animation on unscaled time, while its background "Bg" shrinks to the view's size or grows back
// to its unfolded size. Base of the settings menus, which add the items.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "framework/ui/ViewBase.h"

namespace rkFW {

class FoldMenuView : public ViewBase {
public:
    /// Items shrink to nothing one after another (0.2 s each, in-out-cubic, the i-th after
    /// i · 0.05 s) while "Bg" shrinks to the view's size (0.2 s, after n · 0.025 s).
    void Fold();
    /// "Bg" grows back (0.2 s, in-out-cubic, at once) while the items grow back from the last to
    /// the first (0.15 s each, the k-th from the last after k · 0.025 + 0.1 s).
    void Unfold();
    /// Unfolds when folded, folds otherwise.
    void Swith();
    /// Folds at once, without animation.
    void FoldWithoutTween();

protected:
    /// Measures the folded and unfolded sizes; subclasses add their items after calling it.
    void Init() override;
    /// Appends an item that folds.
    void AddSubRect(engine::ui::RectTransform& rect);
    bool isFold() const { return folded; }

private:
    engine::Ref<engine::ui::RectTransform> rectSelf;
    // Null when Init failed to find "Bg"; folding then leaves the background alone.
    engine::Ref<engine::ui::RectTransform> rectBg;
    std::vector<engine::Ref<engine::ui::RectTransform>> subRectList;
    engine::Vector2 fullSize;
    engine::Vector2 miniSize;
    bool folded = false;
};

}  // namespace rkFW
