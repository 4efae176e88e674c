// Views and panels: the order of their lifecycle steps, the close hooks that run once however a
// panel ends, finding parts with the exact error messages, wiring controls, sub-views and the
// texts and images registered for localisation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/IViewLanguage.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/TestViews.h"
#include "framework/ui/UiRootTest.h"
#include "framework/ui/ViewBase.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using engine::ui::RectTransform;
using rkFW::NoComponentException;
using rkFW::NoNodeException;

namespace {

// The UI root is built in the constructor, so the layers exist before a test body calls MakeNode.
// Each test has its own fixture, and with it a new application and an emptied journal.
class ViewBaseTest : public UiRootTest {
protected:
    ViewBaseTest() { MakeUiRoot(); }

    /// An object with a rectangle of `size` under `parent` (the Normal layer when null).
    static GameObject& MakeNode(const std::string& name, engine::Transform* parent = nullptr,
                                Vector2 size = {200, 100}) {
        // The layer is looked up at the time of the call, so with no parent given a UI manager
        // must already exist.
        GameObject* object = GameObject::Create(name, parent ? parent : Layer("Normal"));
        object->AddComponent<RectTransform>()->sizeDelta = size;
        return *object;
    }
};

/// A view that finds "Title" and then "Missing/Child" in its Init; the second lookup fails.
class BrokenView : public JournalView {
protected:
    // The notes mark how far Init got: the second one is written only if FindObject returns
    // instead of throwing.
    void Init() override {
        Find<engine::ui::Text>("Title");
        Note("found Title");
        FindObject("Missing/Child");
        Note("found Missing/Child");
    }
};

/// A view holding a sub-view at "Child", and whether that sub-view had run Init on return.
class ParentView : public JournalView {
public:
    JournalView* child = nullptr;
    bool childInitOnReturn = false;

protected:
    void Init() override {
        child = &AddSubView<JournalView>("Child");
        // Read here and not in the test, because only at this moment can it show that AddSubView
        // itself ran the child's Init, rather than some later step.
        childInitOnReturn = child->IsInit();
    }
};

/// Records what views ask of the localisation.
class RecordingLanguage : public rkFW::IViewLanguage {
public:
    // One line per call in order of arrival, such as "SetText Title title font"; the last word is
    // there only when the flag is true. Tests compare the whole list, so an extra, missing or
    // reordered call fails.
    std::vector<std::string> calls;

    // Not added to `calls`, so reading a key leaves the recorded list as it was.
    std::string GetText(const std::string& key) override { return "text of " + key; }
    void SetText(engine::ui::Text& text, const std::string& key, bool fontChange) override {
        calls.push_back("SetText " + text.name() + " " + key + (fontChange ? " font" : ""));
    }
    // The spelling has to stay as the interface has it, or `override` no longer compiles.
    void SetTextForamt(engine::ui::Text& text, const std::string& key, const std::string& arg1,
                       bool fontChange) override {
        calls.push_back("SetTextForamt " + text.name() + " " + key + " " + arg1 + (fontChange ? " font" : ""));
    }
    void SetImage(const std::string& uiName, engine::ui::Image& image, const std::string& key,
                  bool isNativeSize) override {
        calls.push_back("SetImage " + uiName + " " + image.name() + " " + key + (isNativeSize ? " native" : ""));
    }
};

/// A view that registers one text twice (the second key wins) and one image.
class LocalisedView : public JournalView {
protected:
    // Both lookups of "Title" give the same text component, and the later key replaces the earlier
    // one instead of queuing a second call. No flags are passed, so the defaults apply, which the
    // recorded calls show as "font" and "native".
    void Init() override {
        AddMultiLanguageText(Find<engine::ui::Text>("Title"), "title_old");
        AddMultiLanguageText(Find<engine::ui::Text>("Title"), "title");
        AddMultiLanguageImage(Find<engine::ui::Image>("Icon"), "icon");
    }
};

TEST_F(ViewBaseTest, AViewOnAnInactiveObjectStartsOnlyWhenTheObjectIsActivated) {
    GameObject& node = MakeNode("Node");
    node.SetActive(false);
    JournalView* view = node.AddComponent<JournalView>();
    // Neither adding the component nor a whole frame may start the view while its object is
    // inactive.
    Frames(1);
    EXPECT_FALSE(view->IsInit());
    EXPECT_TRUE(StepsOf("Node").empty());

    // Activation runs Init and RegisterEvent within this call, before any frame; ViewRefresh waits
    // for the next frame.
    node.SetActive(true);
    EXPECT_TRUE(view->IsInit());
    EXPECT_EQ(StepsOf("Node"), (std::vector<std::string>{"Init", "RegisterEvent"}));
    Frames(1);
    EXPECT_EQ(StepsOf("Node"), (std::vector<std::string>{"Init", "RegisterEvent", "ViewRefresh"}));
}

TEST_F(ViewBaseTest, HidingAndShowingUnregistersAndRegistersEachTime) {
    JournalView* view = MakeNode("Node").AddComponent<JournalView>();
    // This frame gets the first ViewRefresh out of the way, so after the clear the journal holds
    // only what Hide and Show cause.
    Frames(1);
    Journal().clear();

    view->Hide();
    view->Show();
    view->Hide();
    view->Show();
    EXPECT_EQ(StepsOf("Node"),
              (std::vector<std::string>{"UnregisterEvent", "RegisterEvent", "UnregisterEvent", "RegisterEvent"}));
    EXPECT_EQ(CountOf("Node", "Init"), 0);
}

TEST_F(ViewBaseTest, AViewEndsWithUnregisterThenOnClose) {
    JournalView* view = MakeNode("Node").AddComponent<JournalView>();
    // No frame has run yet, but ViewRefresh is still expected: the view starts in the coming
    // frame, and its closing steps follow in that same frame.
    engine::Object::Destroy(&view->gameObject());
    Frames(1);
    EXPECT_EQ(StepsOf("Node"),
              (std::vector<std::string>{"Init", "RegisterEvent", "ViewRefresh", "UnregisterEvent", "OnClose"}));
}

TEST_F(ViewBaseTest, APanelThatClosesAndIsThenDestroyedRunsItsCloseHooksOnce) {
    JournalPanel* panel = MakeNode("Panel").AddComponent<JournalPanel>();
    int returned = 0;
    // The callback refers to a local variable, so the panel has to end before the test body
    // returns. Destroy and the frame after it see to that.
    panel->SetReturnCallBack([&] { ++returned; });
    Frames(1);
    Journal().clear();

    // Close runs the hooks and the return callback before it returns, without waiting for a frame,
    // so the count is already 1 on the next lines.
    panel->Close();
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(returned, 1);
    engine::Object::Destroy(&panel->gameObject());
    Frames(1);
    // The journal covers both the Close and the destruction. A second run of the hooks would show
    // up as four entries, and `returned` would be 2.
    EXPECT_EQ(StepsOf("Panel"), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(returned, 1);
}

TEST_F(ViewBaseTest, APanelDestroyedWithoutClosingRunsItsCloseHooksFromItsEnd) {
    JournalPanel* panel = MakeNode("Panel").AddComponent<JournalPanel>();
    int returned = 0;
    panel->SetReturnCallBack([&] { ++returned; });
    Frames(1);
    Journal().clear();

    // Close is never called here, so the hooks and the callback can only come from the
    // destruction. The expected steps are the same as for a closed panel.
    engine::Object::Destroy(&panel->gameObject());
    Frames(1);
    EXPECT_EQ(StepsOf("Panel"), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(returned, 1);
}

TEST_F(ViewBaseTest, AClosedPanelThatIsHiddenDoesNotUnregisterAgain) {
    JournalPanel* panel = MakeNode("Panel").AddComponent<JournalPanel>();
    panel->Close();
    // Hiding an open view unregisters its events, so without the closed state this call would
    // raise the count to 2.
    panel->Hide();
    EXPECT_EQ(CountOf("Panel", "UnregisterEvent"), 1);
}

// One failing lookup, made from a node with the child "Title" and the grandchild "Title/Label",
// neither of which has a text or a button. `message` is the complete expected text, and `noNode`
// says which exception type must carry it: true for NoNodeException, false for
// NoComponentException.
struct FindCase {
    const char* path;
    bool findsComponent;  // false: Find<Button>, true: Find<Text> on an existing child
    const char* message;
    bool noNode;
};
// GoogleTest finds this overload through the type's namespace and prints the path as the
// parameter; without it the output would show the struct's raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

// The tree is built anew for each case, so no lookup can affect another.
class FindErrorTest : public ViewBaseTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindErrorTest, ReportsThePathAndWhatIsMissing) {
    const FindCase& c = GetParam();
    GameObject& node = MakeNode("Node");
    GameObject& title = MakeNode("Title", &node.transform());
    MakeNode("Label", &title.transform());
    JournalView* view = node.AddComponent<JournalView>();
    // An exception of some other type passes both handlers, and GoogleTest reports it as a failure
    // of this case.
    try {
        if (c.findsComponent) {
            view->Find<engine::ui::Text>(c.path);
        } else {
            view->Find<engine::ui::Button>(c.path);
        }
        FAIL() << "no error for " << c.path;
    } catch (const NoNodeException& error) {
        // The type is checked as well as the text, so the right message in the wrong exception
        // still fails.
        EXPECT_TRUE(c.noNode);
        EXPECT_EQ(std::string(error.what()), c.message);
    } catch (const NoComponentException& error) {
        EXPECT_FALSE(c.noNode);
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

// A missing node gives the path plus the suffix. A missing component gives type, "@" and path, as
// in "Text@Title/Label". The empty path resolves to the node itself, which exists, so that case is
// a missing component with nothing after the "@". The comparison is exact, so the spelling in the
// suffixes matters.
INSTANTIATE_TEST_SUITE_P(
    MissingParts, FindErrorTest,
    ::testing::Values(FindCase{"Missing/Child", false, "Missing/Child - Transform is not exsit!", true},
                      FindCase{"Title/Nothing", true, "Title/Nothing - Transform is not exsit!", true},
                      FindCase{"Title", false, "Button@Title - Component is not exsit!", false},
                      FindCase{"Title/Label", true, "Text@Title/Label - Component is not exsit!", false},
                      FindCase{"", false, "Button@ - Component is not exsit!", false}));

TEST_F(ViewBaseTest, FindsPartsByRelativePathAndTheEmptyPathIsTheViewItself) {
    GameObject& node = MakeNode("Node");
    GameObject& title = MakeNode("Title", &node.transform());
    GameObject& label = MakeNode("Label", &title.transform());
    auto* text = label.AddComponent<engine::ui::Text>();
    JournalView* view = node.AddComponent<JournalView>();

    EXPECT_EQ(view->FindNode(""), &node.transform());
    EXPECT_EQ(view->FindNode("Title/Label"), &label.transform());
    // FindNode answers a miss with null, while FindObject and AddComponent below throw for a path
    // that does not exist.
    EXPECT_EQ(view->FindNode("Label"), nullptr) << "paths are relative to the view";
    EXPECT_EQ(&view->FindObject("Title"), &title);
    EXPECT_EQ(&view->FindRect("Title/Label"), label.GetComponent<RectTransform>());
    EXPECT_EQ(&view->Find<engine::ui::Text>("Title/Label"), text);
    EXPECT_EQ(view->UIRect(), node.GetComponent<RectTransform>());
    EXPECT_EQ(&view->UIObject(), &node);
    EXPECT_THROW(view->FindObject("Nope"), NoNodeException);
    EXPECT_THROW(view->AddComponent<engine::ui::Image>("Nope"), NoNodeException);
    // The component is added to the object at the path, not to the view's own object, and the
    // reference returned is that new component.
    engine::ui::Image& added = view->AddComponent<engine::ui::Image>("Title");
    EXPECT_EQ(&added, title.GetComponent<engine::ui::Image>());
}

TEST_F(ViewBaseTest, AnInitThatMissesAPartStopsThereAndIsLogged) {
    GameObject& node = MakeNode("Node");
    MakeNode("Title", &node.transform()).AddComponent<engine::ui::Text>();
    // The capture has to exist before the component is added, because Init runs, and fails, inside
    // AddComponent.
    LogCapture log;
    BrokenView* view = node.AddComponent<BrokenView>();

    // The exception does not leave AddComponent. It is logged once as an error, the view still
    // counts as initialised, and RegisterEvent still runs, so a view's RegisterEvent can meet
    // parts that its Init never reached.
    EXPECT_TRUE(view->IsInit());
    EXPECT_EQ(StepsOf("Node"), (std::vector<std::string>{"found Title", "RegisterEvent"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Missing/Child - Transform is not exsit!"), 1);
}

TEST_F(ViewBaseTest, ButtonsAndTogglesGetTheirListeners) {
    GameObject& node = MakeNode("Node");
    GameObject& play = MakeNode("Play", &node.transform());
    play.AddComponent<engine::ui::Button>();
    GameObject& sound = MakeNode("Sound", &node.transform());
    sound.AddComponent<engine::ui::Toggle>();
    JournalView* view = node.AddComponent<JournalView>();

    int clicks = 0;
    std::vector<bool> changes;
    engine::ui::Button& button = view->FindButton("Play", [&] { ++clicks; });
    engine::ui::Toggle& toggle = view->FindToggle("Sound", [&](bool on) { changes.push_back(on); });
    // Called without a listener, this is a plain lookup, so the button still has exactly one
    // listener when it is invoked below.
    view->FindButton("Play");
    button.onClick.Invoke();
    // The toggle passes its new value to the listener during this call; no frame is needed.
    toggle.SetIsOn(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(button.onClick.size(), 1u) << "no listener, nothing added";
}

TEST_F(ViewBaseTest, AddingAClickListenerTwiceKeepsOnlyTheSecond) {
    GameObject& node = MakeNode("Node", nullptr, {400, 300});
    node.AddComponent<engine::ui::Image>();
    JournalView* view = node.AddComponent<JournalView>();
    std::vector<std::string> clicks;
    view->AddClickListener(node, [&](GameObject&) { clicks.push_back("first"); });
    // The second call replaces the handler on the object's existing EventTriggerListener instead
    // of adding another component, which the last check counts.
    view->AddClickListener(node, [&](GameObject& clicked) { clicks.push_back("second " + clicked.name()); });
    Frames(1);

    // The tap takes two frames, press and then release. A single entry afterwards shows both that
    // the first handler is gone and that one tap makes one click.
    Tap(CentreOf(node));
    EXPECT_EQ(clicks, std::vector<std::string>{"second Node"});
    EXPECT_EQ(node.GetComponents<rkFW::EventTriggerListener>().size(), 1u);
}

TEST_F(ViewBaseTest, ASubViewIsSetUpWhenAddedAndTakesItsParentsNameAtStart) {
    GameObject& node = MakeNode("Node");
    MakeNode("Child", &node.transform());
    ParentView* view = node.AddComponent<ParentView>();
    // By now Init has already added the child, so the child could not have taken this name when it
    // was created. It gets the name when it starts, in the frame below.
    view->uiName = "UI/Demo/DemoPanel";

    // Stops the test before the null child would be used, should Init have failed to add it.
    ASSERT_NE(view->child, nullptr);
    EXPECT_TRUE(view->childInitOnReturn);
    EXPECT_EQ(StepsOf("Child"), (std::vector<std::string>{"Init", "RegisterEvent"}));
    Frames(1);
    EXPECT_EQ(view->child->uiName, "UI/Demo/DemoPanel");
}

TEST_F(ViewBaseTest, SetParentAndResetKeepsTheLocalPlacementAndPutsTheViewLast) {
    GameObject& node = MakeNode("Node");
    node.transform().SetLocalPosition({10, 20, 0});
    node.transform().SetLocalScale({2, 2, 2});
    JournalView* view = node.AddComponent<JournalView>();
    engine::Transform* top = Layer("Top");
    // This sibling takes index 0 on the layer, so index 1 below proves that the view was put after
    // it.
    MakeNode("Earlier", top);

    view->SetParentAndReset(*top);
    EXPECT_EQ(node.transform().parent(), top);
    EXPECT_EQ(node.transform().GetSiblingIndex(), 1);
    // Only the parent and the sibling order change. In spite of the method's name, the local
    // position and scale set above stay as they were.
    EXPECT_EQ(node.transform().localPosition(), engine::Vector3(10, 20, 0));
    EXPECT_EQ(node.transform().localScale(), engine::Vector3(2, 2, 2));
}

TEST_F(ViewBaseTest, RegisteredTextsAndImagesAreLocalisedWhenTheViewStarts) {
    RecordingLanguage language;
    rkFW::ViewBase::SetLanguage(&language);
    GameObject& node = MakeNode("Node");
    MakeNode("Title", &node.transform()).AddComponent<engine::ui::Text>();
    MakeNode("Icon", &node.transform()).AddComponent<engine::ui::Image>();
    LocalisedView* view = node.AddComponent<LocalisedView>();
    // The name is set before the first frame because the image call at start passes it on; it is
    // the second word of the recorded SetImage line.
    view->uiName = "UI/Start/StartPanel";
    EXPECT_TRUE(language.calls.empty()) << "applied at start, not when registered";

    Frames(1);
    // Two keys were registered for the title, but only one SetText arrives, with the later key.
    EXPECT_EQ(language.calls,
              (std::vector<std::string>{"SetText Title title font", "SetImage UI/Start/StartPanel Icon icon native"}));
    EXPECT_EQ(view->GetKeyText("play"), "text of play");
    language.calls.clear();
    auto& title = view->Find<engine::ui::Text>("Title");
    // These calls reach the language at once, without a frame. The explicit false drops "font"
    // from the first line, while the second call leaves the flag out and gets it by default.
    view->ImmediateMultiLanguageText(title, "score", false);
    view->ImmediateMultiLanguageTextFormat(title, "level", "12");
    EXPECT_EQ(language.calls, (std::vector<std::string>{"SetText Title score", "SetTextForamt Title level 12 font"}));
}

TEST_F(ViewBaseTest, WithoutALanguageTextsStayAsTheyAreAndAKeyReadsAsItself) {
    GameObject& node = MakeNode("Node");
    auto* text = MakeNode("Title", &node.transform()).AddComponent<engine::ui::Text>();
    text->text = "Lawnshot";
    // The icon is needed even though nothing checks it: without it the view's Init would stop at
    // that lookup and log an error.
    MakeNode("Icon", &node.transform()).AddComponent<engine::ui::Image>();
    LocalisedView* view = node.AddComponent<LocalisedView>();
    // The view starts in this frame, which is when registered keys would be applied. With no
    // language set the text keeps its content.
    Frames(1);

    EXPECT_EQ(text->text, "Lawnshot");
    EXPECT_EQ(view->GetKeyText("play"), "play");
}

}  // namespace
