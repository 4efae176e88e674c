// Pointer events routed to the UI headless, the way the game's tests press its buttons: the
// topmost raycast target wins, non-targets let presses through, triggers hear their events in
// order, and the pointer-over test answers for the current position.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The pixel under which a widget with offset zero on the canvas lies.
constexpr Vector2 Centre{270, 480};
// No widget laid out in these tests reaches this point, so a pointer here is over nothing.
constexpr Vector2 Empty{20, 20};

class EventSystemTest : public engine::ui::testing::UiScene {
protected:
    /// A clickable button with an image, `size` units wide and tall, counting its clicks.
    Button* MakeButton(const std::string& name, Component& parent, Vector2 position = {0, 0},
                       Vector2 size = {200, 100}) {
        // The image gives the pointer something to hit, and the button on the same object handles
        // what arrives there.
        Image* image = Make<Image>(name, parent, position, size);
        Button* button = image->gameObject().AddComponent<Button>();
        button->targetGraphic = image;
        // The name is copied into the listener, because the parameter is gone by the time a click
        // comes.
        button->onClick += [this, name] { clicks.push_back(name); };
        return button;
    }
    /// Records every event of `trigger` as "<label> <event>".
    void Record(EventTrigger& trigger, const std::string& label) {
        const std::pair<EventTriggerType, const char*> kinds[] = {
            {EventTriggerType::PointerEnter, "enter"},   {EventTriggerType::PointerExit, "exit"},
            {EventTriggerType::PointerDown, "down"},     {EventTriggerType::PointerUp, "up"},
            {EventTriggerType::PointerClick, "click"},   {EventTriggerType::Select, "select"},
            {EventTriggerType::UpdateSelected, "update-selected"},
        };
        // All kinds write to one list, so a test sees the order across kinds and across several
        // triggers and not just how often each came.
        for (const auto& [type, word] : kinds) {
            EventTrigger::Entry entry{type, {}};
            // The text is put together once in the capture and owned by the listener, so it does
            // not depend on the label passed in.
            entry.callback += [this, text = label + " " + word](PointerEventData&) { events.push_back(text); };
            trigger.triggers.push_back(std::move(entry));
        }
    }

    std::vector<std::string> clicks;
    std::vector<std::string> events;
};

TEST_F(EventSystemTest, AClickOnButtonsOverEachOtherReachesTheTopOne) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Under", *canvas);
    // Under covers x from 170 to 370 and Over from 220 to 420. The centre at 270 lies in both,
    // where the later sibling wins, and 270 − 80 = 190 lies in Under alone.
    MakeButton("Over", *canvas, {50, 0});
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    Tap({Centre.x - 80, Centre.y});  // only the lower button reaches this far left
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(EventSystemTest, AHigherSortingOrderWinsOverLaterCreation) {
    // The front canvas is made first, so if creation order decided, the back button would get the
    // tap.
    Canvas* front = MakeCanvas("Front", 10);
    Canvas* back = MakeCanvas("Back", 0);
    MakeButton("FrontButton", *front);
    MakeButton("BackButton", *back);
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"FrontButton"});
}

TEST_F(EventSystemTest, AnImageThatIsNoRaycastTargetLetsThePressThrough) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Button", *canvas);
    // Made after the button and larger than it, the cover lies on top of it at the centre.
    Image* cover = Make<Image>("Cover", *canvas, {0, 0}, {400, 400});
    cover->raycastTarget = false;
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});

    cover->raycastTarget = true;
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"}) << "a target without handlers swallows the press";
    // The ray stops at the topmost target whether or not it handles anything, which is why the
    // button below got no second click.
    EXPECT_EQ(EventSystem::Raycast(Centre), cover);
}

TEST_F(EventSystemTest, PointerIsOverTheUiOnlyWhereARaycastTargetIs) {
    Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Panel", *canvas, {0, 0}, {200, 200});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "no pointer yet";
    Pointer(PointerAction::Move, Centre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Pointer(PointerAction::Move, Empty);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // The answer follows the pointer of the current frame, not the last routing.
    Pointer(PointerAction::Down, Centre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // No frame and no pointer event lies between these changes and the questions after them, so
    // the answer has to be worked out at the time of the call.
    image->gameObject().SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    image->gameObject().SetActive(true);
    // Disabling the canvas takes its images out of the test as well, although the panel itself is
    // active again.
    canvas->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// The routing lays the canvases out and hit-tests the pointer in one walk when no selected object
// hears UpdateSelected between the two, and the grid stays arranged either way.
TEST_F(EventSystemTest, AFrameOfPointerInputWalksTheCanvasesOnceUnlessAHandlerRunsBetween) {
    Canvas* canvas = MakeCanvas();
    Canvas* over = MakeCanvas("Over", 1);
    RectTransform* grid = MakeRect("Grid", *canvas, {0, 0}, {400, 400});
    grid->gameObject().AddComponent<GridLayoutGroup>()->cellSize = {100, 100};
    Button* first = nullptr;
    for (const char* name : {"A", "B"}) {
        Button* button = MakeButton(name, *grid);
        if (!first) first = button;
    }
    // This gives the second root canvas some content, so both canvases have something to lay out
    // and to hit-test.
    MakeButton("Elsewhere", *over, {0, 300});
    struct Case {
        const char* frame;
        bool pointer;
        bool selected;
        // Walks expected in one frame over both root canvases: one walk each makes 2. With a
        // selection the handler may move things after the layout, so the hit test walks them again
        // and the count is 4.
        uint64_t walks;
    };
    // One frame lets the grid place its cells, so that the arranged position can be noted for
    // comparison.
    app.Frame();
    auto* cell = first->GetComponent<RectTransform>();
    const Vector2 arranged = cell->anchoredPosition;
    ASSERT_NE(arranged, Vector2::zero()) << "the grid places its first cell off centre";
    for (const Case& frame : {Case{"no pointer", false, false, 2}, Case{"a pointer", true, false, 2},
                              Case{"a pointer and a selection", true, true, 4}}) {
        EventSystem::SetSelectedGameObject(frame.selected ? &first->gameObject() : nullptr);
        // The cell is pushed out of place before each case. If the frame skipped the layout, it
        // would still be at zero afterwards.
        cell->anchoredPosition = Vector2::zero();
        // The counter keeps running over the whole test, so only the difference counts.
        const uint64_t before = Canvas::walksMade();
        // Sending a pointer event runs a frame of its own, so both branches measure exactly one.
        if (frame.pointer) {
            Pointer(PointerAction::Move, Empty);
        } else {
            app.Frame();
        }
        EXPECT_EQ(Canvas::walksMade() - before, frame.walks) << frame.frame << ": two root canvases";
        EXPECT_EQ(cell->anchoredPosition, arranged) << frame.frame << ": the grid arranged its cells";
    }
}

TEST_F(EventSystemTest, AFingerTapOnATriggerGivesEnterDownUpClickExit) {
    Image* image = Make<Image>("Target", *MakeCanvas(), {0, 0}, {200, 200});
    Record(*image->gameObject().AddComponent<EventTrigger>(), "target");
    // A finger does not hover: it enters in the moment it touches and leaves in the moment it is
    // lifted, so these come with down and up and need no move.
    Pointer(PointerAction::Down, Centre, PointerDevice::Touch);
    EXPECT_EQ(events, (std::vector<std::string>{"target enter", "target down"}));
    Pointer(PointerAction::Up, Centre, PointerDevice::Touch);
    EXPECT_EQ(events, (std::vector<std::string>{"target enter", "target down", "target up", "target click", "target exit"}));
}

TEST_F(EventSystemTest, ATriggerOnAButtonAlsoHearsTheSelection) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Play", *canvas);
    // The trigger sits on the same object as the button. Both hear the press, so the recording
    // does not take the click away from the button.
    Record(*button->gameObject().AddComponent<EventTrigger>(), "play");
    Pointer(PointerAction::Move, Centre);
    Pointer(PointerAction::Down);
    Pointer(PointerAction::Up);
    // The object is selected before it hears the press itself. From then on each routing starts by
    // updating the selected object, which puts update-selected ahead of up and click.
    EXPECT_EQ(events, (std::vector<std::string>{"play enter", "play select", "play down", "play update-selected",
                                                "play up", "play click"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &button->gameObject());
    events.clear();
    Pointer(PointerAction::Move, Empty);
    EXPECT_EQ(events, (std::vector<std::string>{"play update-selected", "play exit"})) << "a mouse leaves when it moves away";

    // A press on nothing clears the selection.
    events.clear();
    // At the start of this press the button is still selected and hears one last update. The press
    // then clears the selection, so the release brings nothing more.
    Pointer(PointerAction::Down);
    Pointer(PointerAction::Up);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"play update-selected"});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, EnterAndExitReachAncestorsAndAReleaseElsewhereIsNoClick) {
    Canvas* canvas = MakeCanvas();
    // The group has no image and cannot be hit itself. Whatever it hears comes to it through the
    // child.
    RectTransform* group = MakeRect("Group", *canvas, {0, 0}, {300, 300});
    Record(*group->gameObject().AddComponent<EventTrigger>(), "group");
    Image* child = Make<Image>("Child", *group, {0, 0}, {100, 100});
    Record(*child->gameObject().AddComponent<EventTrigger>(), "child");

    Pointer(PointerAction::Move, Centre);
    // Entering goes from the hit object outwards to its ancestors.
    EXPECT_EQ(events, (std::vector<std::string>{"child enter", "group enter"}));
    events.clear();
    Pointer(PointerAction::Down);
    Pointer(PointerAction::Move, Empty);
    Pointer(PointerAction::Up);
    // The release goes to the object that was pressed although the pointer has left it, but
    // without a click. The group hears no down, because the child's trigger already took the
    // press.
    EXPECT_EQ(events, (std::vector<std::string>{"child down", "child exit", "group exit", "child up"}));
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresClicksButStillStopsThem) {
    Canvas* canvas = MakeCanvas();
    Button* under = MakeButton("Under", *canvas);
    Button* over = MakeButton("Over", *canvas);
    // The button on top still covers the lower one and takes the hit, so the first tap reaches
    // neither listener.
    over->interactable = false;
    Tap(Centre);
    EXPECT_TRUE(clicks.empty());
    over->interactable = true;
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    // Only an inactive object is left out of the hit test, and the tap then gets through to the
    // lower button.
    over->gameObject().SetActive(false);
    Tap(Centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
    // The lower button was ready the whole time, so the silent first tap was due to the cover and
    // not to its own state.
    EXPECT_TRUE(under->IsInteractable());
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    // The listener that records clicks is added in here, ahead of the failing one below.
    Button* button = MakeButton("Button", *MakeCanvas());
    EventTrigger* trigger = button->gameObject().AddComponent<EventTrigger>();
    // One click now meets two failures on the same object, in a trigger entry and in a click
    // listener. Each must be caught by itself for both messages to be logged.
    trigger->triggers.push_back({EventTriggerType::PointerClick, {}});
    trigger->triggers.back().callback += [](PointerEventData&) { throw std::runtime_error("broken listener"); };
    button->onClick += [] { throw std::runtime_error("broken click"); };
    LogCapture log;
    Tap(Centre);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken listener"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken click"), 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"}) << "the listener added before the broken one ran";
}

TEST_F(EventSystemTest, ClickingAToggleSwitchesItAndHidesItsMark) {
    Canvas* canvas = MakeCanvas();
    Image* background = Make<Image>("Toggle", *canvas, {0, 0}, {60, 60});
    Toggle* toggle = background->gameObject().AddComponent<Toggle>();
    Image* mark = Make<Image>("Checkmark", *background, {0, 0}, {40, 40});
    // The mark lies on top of the background, so it is taken out of the hit test and the press
    // lands on the toggle's own image.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // The starting state is set silently, so that the list holds only what the taps cause.
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> heard;
    toggle->onValueChanged += [&](bool on) { heard.push_back(on); };

    Tap(Centre);
    EXPECT_FALSE(toggle->isOn());
    // The toggle shows its state through the drawn alpha of the mark, 0 for off and 1 for on,
    // while the mark's own colour setting is left alone.
    EXPECT_EQ(mark->drawnColor().a, 0);
    Tap(Centre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->drawnColor().a, 1);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, PressingAndDraggingASliderSetsItsValue) {
    Canvas* canvas = MakeCanvas();
    Image* background = Make<Image>("Slider", *canvas, {0, 0}, {400, 40});  // pixels 70 … 470
    Slider* slider = background->gameObject().AddComponent<Slider>();
    RectTransform* area = MakeRect("Fill Area", *background, {0, 0}, {0, 0});
    // Stretched over the background without offsets, the area is exactly as wide as the slider, so
    // pixels and values share the same 400 units.
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    RectTransform* fill = MakeRect("Fill", *area, {0, 0}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged += [&](float value) { heard.push_back(value); };

    // The press alone sets the value, without a drag: (170 − 70) / 400 = 0.25.
    Pointer(PointerAction::Down, {170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(fill->anchorMax, Vector2(0.25f, 1));
    // Taken at face value this would be 105 / 400 = 0.2625. A move this small does not yet count
    // as a drag.
    Pointer(PointerAction::Move, {175, 480});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "within the drag threshold nothing moves";
    // Now the drag has begun and the value follows the pointer: (370 − 70) / 400 = 0.75.
    Pointer(PointerAction::Move, {370, 480});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Pointer(PointerAction::Move, {900, 480});
    EXPECT_FLOAT_EQ(slider->value(), 1) << "dragging past the end holds the maximum";
    Pointer(PointerAction::Up);
    // Three changes and no more: the small move and the release are not reported.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1}));

    slider->interactable = false;
    // On an interactable slider this press would bring the value back to 0.25.
    Pointer(PointerAction::Down, {170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(EventSystemTest, AnObjectDestroyedUnderThePointerIsLeftQuietly) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Doomed", *canvas);
    Record(*button->gameObject().AddComponent<EventTrigger>(), "doomed");
    Pointer(PointerAction::Move, Centre);
    Pointer(PointerAction::Down);
    Object::Destroy(&button->gameObject());
    // The destruction takes effect in this frame. The selected object still hears its update
    // first, which is the last entry in the list below.
    app.Frame();
    // The pressed object is gone by now, so the release and the move away produce no up, click or
    // exit.
    Pointer(PointerAction::Up);
    Pointer(PointerAction::Move, Empty);
    EXPECT_EQ(events, (std::vector<std::string>{"doomed enter", "doomed select", "doomed down", "doomed update-selected"}));
    EXPECT_TRUE(clicks.empty());
    // The selection reads as null after the destruction and does not keep pointing at the old
    // object.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
