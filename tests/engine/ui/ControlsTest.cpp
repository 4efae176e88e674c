// Values of toggles and sliders set from code, the tints of control states, images sized to their
// sprites, and the UI tweens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/QuadBatch.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/internal/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

using ControlsTest = engine::ui::testing::UiScene;

TEST_F(ControlsTest, ToggleTellsOnlyOfChanges) {
    Toggle* toggle = Make<Toggle>("Toggle", *MakeCanvas(), {0, 0}, {50, 50});
    std::vector<bool> heard;
    toggle->onValueChanged += [&](bool on) { heard.push_back(on); };
    EXPECT_FALSE(toggle->isOn());
    // The toggle is already off, so this is no change and nothing is heard.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    // This does change the state, only silently. The next call is therefore a real change and is
    // heard; had the toggle stayed on, the list would hold a single true.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->isOn());
}

struct SliderCase {
    const char* what;
    float minValue, maxValue;
    bool wholeNumbers;
    float given;
    float expectedValue;
    // Position of the value within its range, from 0 to 1. For 12.5 between 10 and 20 it is 2.5 /
    // 10 = 0.25.
    float expectedFraction;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.what; }

// The scene is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second test base class.
class SliderValues : public engine::ui::testing::UiScene, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, AreKeptInRangeAndMoveTheFill) {
    const SliderCase& c = GetParam();
    Slider* slider = Make<Slider>("Slider", *MakeCanvas(), {0, 0}, {200, 20});
    // The rectangle has no offsets of its own, so its anchors alone decide which share of the
    // slider it covers.
    RectTransform* fill = MakeRect("Fill", *slider, {0, 0}, {0, 0});
    slider->fillRect = fill;
    // The limits and the rounding are set before the value, because SetValue fits what it is given
    // to the settings in force.
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.given);
    EXPECT_FLOAT_EQ(slider->value(), c.expectedValue);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.expectedFraction);
    EXPECT_EQ(fill->anchorMin, Vector2(0, 0));
    EXPECT_EQ(fill->anchorMax, Vector2(c.expectedFraction, 1));
}

// In whole numbers 2.6 becomes 3, which is 3 / 4 of the range. The empty range has no width to
// divide by: the value is held at 5 and the fraction is 0.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValues,
                         ::testing::Values(SliderCase{"a share", 0, 1, false, 0.7f, 0.7f, 0.7f},
                                           SliderCase{"below the minimum", 0, 1, false, -2, 0, 0},
                                           SliderCase{"above the maximum", 0, 1, false, 1.5f, 1, 1},
                                           SliderCase{"another range", 10, 20, false, 12.5f, 12.5f, 0.25f},
                                           SliderCase{"whole numbers", 0, 4, true, 2.6f, 3, 0.75f},
                                           SliderCase{"empty range", 5, 5, false, 9, 5, 0}));

TEST_F(ControlsTest, ASliderFillingFromTheRightAndItsHandle) {
    Slider* slider = Make<Slider>("Slider", *MakeCanvas(), {0, 0}, {200, 20});
    slider->fillRect = MakeRect("Fill", *slider, {0, 0}, {0, 0});
    slider->handleRect = MakeRect("Handle", *slider, {0, 0}, {10, 0});
    slider->direction = Slider::Direction::RightToLeft;
    std::vector<float> heard;
    slider->onValueChanged += [&](float value) { heard.push_back(value); };
    // Only the first of these three calls is heard. The second brings no change, and the third
    // neither changes the value nor notifies.
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValueWithoutNotify(0.25f);
    // From the right, a value of 0.25 covers the last quarter, from 1 − 0.25 = 0.75 to 1. The
    // handle sits at the inner edge of the fill, with both horizontal anchors at 0.75 so that it
    // keeps its own width.
    EXPECT_EQ(slider->fillRect->anchorMin, Vector2(0.75f, 0));
    EXPECT_EQ(slider->fillRect->anchorMax, Vector2(1, 1));
    EXPECT_EQ(slider->handleRect->anchorMin, Vector2(0.75f, 0));
    EXPECT_EQ(slider->handleRect->anchorMax, Vector2(0.75f, 1));
    EXPECT_EQ(heard, std::vector<float>{0.25f});
}

TEST_F(ControlsTest, ButtonStatesTintItsImage) {
    Image* image = Make<Image>("Button", *MakeCanvas(), {0, 0}, {200, 100});
    // The channels differ so that a multiplied tint can be told from one that replaces the colour:
    // blue must stay 0, and green must come out at half the tint.
    image->color = {1, 0.5f, 0, 1};
    Button* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    QuadBatch batch;
    // The contents of the batch are not looked at. It is rebuilt after each change of state so
    // that the colour read next is the one drawn for that state.
    UIRenderer::BuildCanvasBatch(batch);
    EXPECT_EQ(image->drawnColor(), Color(1, 0.5f, 0, 1)) << "normal";

    button->interactable = false;
    UIRenderer::BuildCanvasBatch(batch);
    // The tint is read from the button, so the check does not depend on which default colours it
    // has.
    const Color disabled = button->colors.disabledColor;
    EXPECT_EQ(image->drawnColor(), Color(disabled.r, 0.5f * disabled.g, 0, disabled.a));

    button->interactable = true;
    // The button lies at the middle of the canvas, and this is the pixel there. No release
    // follows, so the button is still pressed when the batch is built.
    Pointer(PointerAction::Down, {270, 480});
    UIRenderer::BuildCanvasBatch(batch);
    EXPECT_FLOAT_EQ(image->drawnColor().g, 0.5f * button->colors.pressedColor.g) << "pressed under the pointer";

    button->transition = Selectable::Transition::None;
    // Without a transition the button no longer drives the tint, so it is reset by hand. White
    // multiplies each channel by 1 and leaves the image's own colour.
    image->CrossFadeColor(Color::white());
    UIRenderer::BuildCanvasBatch(batch);
    EXPECT_EQ(image->drawnColor(), image->color) << "no transition, no tint";
}

TEST_F(ControlsTest, SetNativeSizeTakesTheSpritesPixels) {
    Image* image = Make<Image>("Icon", *MakeCanvas(), {0, 0}, {10, 10});
    RectTransform* rect = image->GetComponent<RectTransform>();
    // The anchors are spread over the parent, so sizeDelta is an addition to the parent's size and
    // not the size itself.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    image->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta, Vector2(10, 10)) << "nothing without a sprite";

    image->sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>(64, 32));
    image->SetNativeSize();
    // The anchors must be drawn together as well, otherwise a sizeDelta of 64 × 32 would be added
    // to the size of the canvas.
    EXPECT_EQ(rect->anchorMax, rect->anchorMin);
    EXPECT_EQ(rect->rect().size(), Vector2(64, 32));
}

TEST_F(ControlsTest, PlainPanelsBatchIntoOneRunAndSpritesStartTheirOwn) {
    Canvas* canvas = MakeCanvas();
    Make<Image>("A", *canvas, {0, 0}, {10, 10});
    // The corner radius travels with the vertices, so a rounded panel can share a run with a
    // square one.
    Make<Image>("B", *canvas, {20, 0}, {10, 10})->cornerRadius = 4;
    Image* icon = Make<Image>("Icon", *canvas, {40, 0}, {10, 10});
    icon->sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>(4, 4));
    Make<Image>("C", *canvas, {60, 0}, {10, 10});
    // A fully transparent image adds no vertices. If it did, the last run would have 12 and not 6.
    Make<Image>("Invisible", *canvas, {80, 0}, {10, 10})->color = Color::clear();

    QuadBatch batch;
    UIRenderer::BuildCanvasBatch(batch);
    // A and B share the first run with two quads of six vertices. The icon's texture needs its
    // own, and C cannot join the first again because it is drawn after the icon.
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_EQ(batch.runs()[0].vertexCount, 12u);
    EXPECT_EQ(batch.runs()[1].texture, icon->sprite->texture());
    EXPECT_EQ(batch.runs()[2].vertexCount, 6u);
    // The first quad holds vertices 0 to 5, so index 6 is the first one of B.
    EXPECT_FLOAT_EQ(batch.vertices()[6].cornerRadius, 4) << "the second quad keeps its rounded corners";
}

TEST_F(ControlsTest, TweensMoveSizeAlphaAndValue) {
    Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Bg", *canvas, {0, 0}, {100, 40});
    image->color = {1, 1, 1, 0};
    Slider* slider = Make<Slider>("Progress", *canvas, {0, -100}, {200, 20});
    RectTransform* rect = image->GetComponent<RectTransform>();
    std::vector<float> heard;
    slider->onValueChanged += [&](float value) { heard.push_back(value); };

    UITween::Size(*rect, {200, 40}, 0.5f);
    UITween::Fade(*image, 1, 0.5f);
    UITween::Value(*slider, 0.8f, 0.5f);
    app.RunFrames(15);  // 0.25 s of 0.5: halfway
    EXPECT_NEAR(rect->sizeDelta.x, 150, 0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(slider->value(), 0.4f, 0.01f);
    // With these the tweens have had 45 frames for the 30 they need, so all three have landed.
    app.RunFrames(30);
    EXPECT_EQ(rect->sizeDelta, Vector2(200, 40));
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    // The slider tween notifies like a value set from code, with about one call a frame for 30
    // frames. The bound is loose on purpose.
    EXPECT_GT(heard.size(), 10u) << "the listeners hear every step";

    UITween::Size(*rect, {0, 0}, 1);
    // The earlier size and fade tweens have finished, so only the new one is counted. It was
    // started on the rectangle and is found through the game object.
    EXPECT_EQ(Tween::Kill(image->gameObject()), 1) << "the tween belongs to the rectangle's object";
}

}  // namespace
