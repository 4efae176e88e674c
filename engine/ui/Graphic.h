#pragma once
// Base of the UI components that draw: a colour with alpha, whether the pointer can hit it, and
// the colour and alpha that controls lay over it (a button's tint, a toggle's check mark). It
// draws in its object's rectangle (see RectTransform).
#include "engine/core/Color.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class FieldVisitor;
class QuadBatch;
}  // namespace engine

namespace engine::ui {

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    /// Whether pointer events stop at this graphic (and go to its object); when false they pass
    /// through to whatever lies below.
    bool raycastTarget = true;

    /// The serialised fields every graphic has.
    static void GraphicFields(FieldVisitor& visitor, Graphic& graphic);

    /// Sets the colour that multiplies `color` when drawn (controls use it for their states).
    void CrossFadeColor(Color tint) { tint_ = tint; }
    /// Sets the alpha that multiplies the drawn alpha (a toggle shows and hides its mark so).
    void CrossFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    /// `color` with the tint and alpha of CrossFadeColor and CrossFadeAlpha applied.
    Color drawnColor() const;

    /// Whether a press at `screen` (pixels) lands on this graphic, drawn at `placement`.
    virtual bool Raycast(Vector2 screen, const RectPlacement& placement) const;
    /// Appends what the graphic draws at `placement` to `batch`.
    virtual void PopulateQuads(QuadBatch& batch, const RectPlacement& placement) = 0;

protected:
    Graphic() = default;

private:
    Color tint_ = Color::white();
    float fadeAlpha_ = 1;
};

}  // namespace engine::ui
