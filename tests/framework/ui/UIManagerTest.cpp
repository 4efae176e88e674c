// The UI manager on the boot scene's UI root: the design size of the screen, and every state a
// panel's path goes through (absent, loading, open, parked, kept apart) with the close policies,
// the exclusive arrange mode and the failures that must leave earlier requests alone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/ui/TestViews.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiRootTest.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using engine::ui::CanvasScaler;
using rkFW::EUIArrange;
using rkFW::EUIDestroy;
using rkFW::EUILayer;
using rkFW::PanelBase;
using rkFW::UIManager;

namespace {

// Runs the UI manager against a UI root built for the test and compares its answers with what
// happened to the panels. Tests request panels by path, step the world with Frames because loads,
// start steps and destruction come due in later frames, then read the path's state, the panel's
// parent and the journal of steps. The journal is shared and keeps growing, so a test that checks
// an exact sequence clears it just before the action under test. Handles of type Ref outlive the
// panels they point to and turn false on destruction, which tells a destroyed panel from a parked
// one.
class UIManagerTest : public UiRootTest {
protected:
    /// Opens the demo panel with a JournalPanel and waits for its load and start.
    JournalPanel& OpenDemo(EUIDestroy policy = EUIDestroy::SceneChange, EUIArrange arrange = EUIArrange::Stack,
                           EUILayer layer = EUILayer::Normal) {
        // This call only takes the path. The panel arrives in the first frame below and its start
        // step runs in the second, so ViewRefresh is already in the journal when a test goes on.
        UIManager::Instance().ShowPanel<JournalPanel>(DemoPath, layer, policy, arrange);
        Frames(1);
        auto* panel = dynamic_cast<JournalPanel*>(UIManager::Instance().GetExistPanel(DemoPath));
        EXPECT_NE(panel, nullptr) << "the demo panel is open one frame after ShowPanel";
        Frames(1);  // its start step
        return *panel;
    }
};

// One row of the table below: screen pixels and scaler settings go in, the canvas size in design
// units comes out.
struct CanvasSizeCase {
    const char* what;
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    // Counts only under MatchWidthOrHeight, where 0 fits the width and 1 the height. The Expand
    // and Shrink rows set 0.7 and still expect a pure fit, which shows that those modes ignore it.
    float weight;
    Vector2 expected;
};
// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// without it a failing row would show as raw bytes.
void PrintTo(const CanvasSizeCase& c, std::ostream* os) { *os << c.what; }

class CanvasSizeTest : public UIManagerTest, public ::testing::WithParamInterface<CanvasSizeCase> {};

TEST_P(CanvasSizeTest, IsTheScreenInDesignUnitsRoundedToEvenNumbers) {
    const CanvasSizeCase& c = GetParam();
    // The resolution has to be set before the root is built, as the design size is taken once and
    // does not follow later changes.
    engine::ui::Screen::SetResolution(c.width, c.height);
    // The scaler is changed while the root is being made, so that the manager measures with this
    // row's mode and weight.
    UIManager& manager = MakeUiRoot([&](engine::GameObject& root) {
        auto* scaler = root.transform().Find("Canvas")->gameObject().GetComponent<CanvasScaler>();
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.weight;
    });
    // Pixels are divided by the scale, rounded to the nearest integer, and an odd result drops by
    // one. 2340 / 1.44 = 1625 gives 1624, while 1080 / 1.754 = 615.7 gives 616, which is even
    // already. The smaller scale makes the canvas at least as large as the reference (750 × 1624),
    // the larger one at most as large (616 × 1334).
    EXPECT_EQ(manager.CanvasSize(), c.expected) << c.what;
}

// Reference 750 × 1334: a 1080 × 2340 screen fits the width at 1.44 and the height at 1.754.
INSTANTIATE_TEST_SUITE_P(
    ScreenMatchModes, CanvasSizeTest,
    ::testing::Values(
        CanvasSizeCase{"width fit: height 1625 becomes 1624",
                       1080,
                       2340,
                       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                       0,
                       {750, 1624}},
        CanvasSizeCase{"height fit: width 615.7 rounds to 616",
                       1080,
                       2340,
                       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                       1,
                       {616, 1334}},
        CanvasSizeCase{
            "expand takes the smaller fit", 1080, 2340, CanvasScaler::ScreenMatchMode::Expand, 0.7f, {750, 1624}},
        CanvasSizeCase{
            "shrink takes the larger fit", 1080, 2340, CanvasScaler::ScreenMatchMode::Shrink, 0.7f, {616, 1334}},
        CanvasSizeCase{"540 × 960 at 0.72: 1333.3 rounds to 1333, then 1332",
                       540,
                       960,
                       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                       0,
                       {750, 1332}}));

TEST_F(UIManagerTest, AdoptsTheBootRootsPartsAndKeepsItAcrossScenes) {
    LogCapture log;
    // Built by hand instead of through MakeUiRoot, so that the component exists before the first
    // read of Instance and its address can be compared with what that read returns.
    engine::GameObject* root = BuildBootObject("UIRoot");
    auto* attached = root->AddComponent<UIManager>();
    UIManager& manager = UIManager::Instance();

    EXPECT_EQ(&manager, attached) << "the first read adopts the component on UIRoot";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    ASSERT_NE(manager.UICamera(), nullptr);
    EXPECT_EQ(manager.UICamera()->gameObject().name(), "UICamera");
    ASSERT_NE(manager.RootCanvas(), nullptr);
    EXPECT_EQ(manager.RootCanvas()->worldCamera, manager.UICamera());
    ASSERT_NE(manager.RootCanvasScaler(), nullptr);
    EXPECT_EQ(manager.RootCanvasScaler()->referenceResolution, Vector2(750, 1334));
    ASSERT_NE(manager.UICacheLayer(), nullptr);
    EXPECT_EQ(manager.UICacheLayer()->parent(), &root->transform());
    for (const char* layer : {"Bottom", "Normal", "Up", "Top"}) EXPECT_NE(Layer(layer), nullptr) << layer;
    // The root belongs to the persistent scene, so unloading an ordinary scene does not take the
    // UI with it.
    EXPECT_EQ(root->scene(), &engine::SceneManager::PersistentScene());
}

TEST_F(UIManagerTest, MeasuresTheRootCanvasOnItsFirstFrameAndTheDesignSizeOnlyOnce) {
    UIManager& manager = MakeUiRoot();
    // The pixel size stays zero until a frame has run, so code that needs it must not read it in
    // the frame that creates the root.
    EXPECT_EQ(manager.RootCanvsPixelSize(), Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(manager.RootCanvsPixelSize(), Vector2(1080, 2340));

    // A fresh measurement at 540 × 960 would give 750 × 1332, as in the table above. Getting 1624
    // shows that the size from 1080 × 2340 was kept.
    engine::ui::Screen::SetResolution(540, 960);
    Frames(1);
    EXPECT_EQ(manager.CanvasSize(), Vector2(750, 1624));
}

TEST_F(UIManagerTest, ARootWithoutItsPartsIsReportedAndCannotPlacePanels) {
    LogCapture log;
    // A bare object under the expected name: the manager adopts it, but each lookup of a child
    // fails.
    engine::GameObject::Create("UIRoot")->AddComponent<UIManager>();
    UIManager& manager = UIManager::Instance();

    std::vector<std::string> expected;
    for (const char* part :
         {"UICamera", "Canvas", "Canvas/Bottom", "Canvas/Normal", "Canvas/Up", "Canvas/Top", "UICache"})
        expected.push_back(std::string("UIManager: the UI root 'UIRoot' has no child ") + part);
    // Comparing whole vectors fixes the order of the messages and also rules out an additional
    // error.
    EXPECT_EQ(log.Texts(LogLevel::Error), expected);
    EXPECT_EQ(manager.CanvasSize(), Vector2(1080, 2340)) << "without a scaler a canvas unit is a pixel";
    // With no layer container there is nowhere to put a panel, so the request throws at once and
    // leaves the path free.
    EXPECT_THROW(manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack),
                 std::out_of_range);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
}

TEST_F(UIManagerTest, WithoutACacheContainerAPanelToParkIsDestroyedInstead) {
    LogCapture log;
    // The container is looked up by name, so renaming it is enough to make it missing while the
    // rest of the root stays intact.
    UIManager& manager =
        MakeUiRoot([](engine::GameObject& root) { root.transform().Find("UICache")->SetName("Cache"); });
    // The policy and the caching flag both ask for parking here, so the missing container is the
    // only reason for the panel to be destroyed.
    const engine::Ref<PanelBase> panel(&OpenDemo(EUIDestroy::SceneChange));
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    Frames(1);

    EXPECT_EQ(log.Count(LogLevel::Error, "no UICache to park UI/Demo/DemoPanel"), 1);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    // Closing and then destroying the same panel must not run its close steps twice.
    EXPECT_EQ(CountOf(DemoCopy, "OnClose"), 1);
}

TEST_F(UIManagerTest, APathIsLoadingUntilALaterFrameThenOpenAndPlaced) {
    UIManager& manager = MakeUiRoot();
    auto args = std::make_shared<rkFW::PanelOpenEventArgs>();
    std::vector<PanelBase*> opened;
    int closed = 0;
    // The last two arguments are the callback for the opened panel and the one for its close. The
    // first must fire once with the very panel the manager reports, the second not at all while
    // the panel is open.
    manager.ShowPanel<JournalPanel>(
        DemoPath, EUILayer::Up, EUIDestroy::SceneChange, EUIArrange::Stack, args,
        [&](PanelBase& panel) { opened.push_back(&panel); }, [&] { ++closed; });

    // A taken path with a null panel is how a load in progress looks from outside.
    EXPECT_TRUE(manager.IsExistPanel(DemoPath));
    EXPECT_EQ(manager.GetExistPanel(DemoPath), nullptr);
    EXPECT_TRUE(Journal().empty()) << "nothing is built within the call";

    Frames(1);
    auto* panel = dynamic_cast<JournalPanel*>(manager.GetExistPanel(DemoPath));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(opened, std::vector<PanelBase*>{panel});
    EXPECT_EQ(panel->uiPath(), DemoPath);
    EXPECT_EQ(panel->uiLayer, EUILayer::Up);
    EXPECT_EQ(panel->uiDestroy, EUIDestroy::SceneChange);
    EXPECT_EQ(panel->uiArrange, EUIArrange::Stack);
    // The arguments reach the panel as the same object, so an opener may compare them by identity.
    EXPECT_EQ(panel->lastArgs, args.get());
    EXPECT_EQ(panel->transform().parent(), Layer("Up"));
    // Events are registered before the data arrives, and the start step is still to come in the
    // next frame.
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"Init", "RegisterEvent", "OnData"}));

    Frames(1);
    EXPECT_EQ(StepsOf(DemoCopy).back(), "ViewRefresh") << "the start step follows before the first update";
    EXPECT_EQ(closed, 0);
}

TEST_F(UIManagerTest, AStackedPanelIsPlacedOverTheOthersOnItsLayer) {
    UIManager& manager = MakeUiRoot();
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    // Both loads finish in this one frame, so the child order below comes from the order of the
    // requests.
    Frames(1);

    engine::Transform* normal = Layer("Normal");
    ASSERT_EQ(normal->childCount(), 2);
    EXPECT_EQ(normal->GetChild(0)->name(), DemoCopy);
    EXPECT_EQ(normal->GetChild(1)->name(), ButtonCopy);
}

TEST_F(UIManagerTest, ShowingAPathThatIsLoadingOrOpenFailsWithoutHarm) {
    UIManager& manager = MakeUiRoot();
    int opened = 0;
    // Both refused requests share this counter with the accepted one, so a final count of 1 proves
    // that their callbacks were dropped.
    auto count = [&](PanelBase&) { ++opened; };
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack, nullptr, count);
    // First refusal: the path is still loading. The other layer makes it visible below whether the
    // refused request changed the pending one.
    EXPECT_THROW(
        manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Top, EUIDestroy::Close, EUIArrange::Stack, nullptr, count),
        std::invalid_argument);
    Frames(1);
    PanelBase* panel = manager.GetExistPanel(DemoPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->uiLayer, EUILayer::Normal) << "the earlier request is the one that opened";

    // Second refusal: the panel is open now, and the path is taken all the same.
    EXPECT_THROW(
        manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Top, EUIDestroy::Close, EUIArrange::Stack, nullptr, count),
        std::invalid_argument);
    // Leaves time for a load started by mistake to finish and show up as a second Init or a second
    // child.
    Frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CountOf(DemoCopy, "Init"), 1);
    EXPECT_EQ(manager.GetExistPanel(DemoPath), panel);
    EXPECT_EQ(Layer("Normal")->childCount(), 1);
}

TEST_F(UIManagerTest, ShowingWithADescriptionOfAnotherClassIsRefused) {
    UIManager& manager = MakeUiRoot();
    // The description carries the class as a string, which has to agree with the template argument
    // of ShowPanel.
    const rkFW::UIInfo info(EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack, "DerivedJournalPanel", DemoPath);
    EXPECT_THROW(manager.ShowPanel<JournalPanel>(info), std::invalid_argument);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));

    // The same description works with the class it names, so the refused call left nothing behind
    // on the path.
    manager.ShowPanel<DerivedJournalPanel>(info);
    Frames(1);
    EXPECT_NE(dynamic_cast<DerivedJournalPanel*>(manager.GetExistPanel(DemoPath)), nullptr);
}

TEST_F(UIManagerTest, ALayerWithoutAContainerIsRefusedBeforeThePathIsTaken) {
    UIManager& manager = MakeUiRoot();
    // Overlay is a valid layer value but has no container under the root. The check comes before
    // the path is recorded; otherwise the path would stay taken with no panel on its way.
    EXPECT_THROW(manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Overlay, EUIDestroy::Close, EUIArrange::Stack),
                 std::out_of_range);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
}

TEST_F(UIManagerTest, APanelObjectTheStoreLacksIsLoggedAndItsPathFreed) {
    UIManager& manager = MakeUiRoot();
    LogCapture log;
    // The call itself succeeds, as the missing object is noticed only when the load completes in
    // the next frame.
    manager.ShowPanel<JournalPanel>("UI/Demo/NoSuchPanel", EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    Frames(1);

    EXPECT_EQ(log.Count(LogLevel::Error, "No Exist Panel : UI/Demo/NoSuchPanel"), 1);
    EXPECT_FALSE(manager.IsExistPanel("UI/Demo/NoSuchPanel"));
    // A path still marked as loading would throw here. Accepting the request proves that the
    // failed load released it.
    EXPECT_NO_THROW(
        manager.ShowPanel<JournalPanel>("UI/Demo/NoSuchPanel", EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack));
    EXPECT_TRUE(manager.IsExistPanel("UI/Demo/NoSuchPanel"));
}

TEST_F(UIManagerTest, ACachedCloseParksThePanelAndTheNextShowRestoresTheSameOne) {
    UIManager& manager = MakeUiRoot();
    int closed = 0;
    // The empty braces pass no open callback, only to reach the close callback behind it.
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::SceneChange, EUIArrange::Stack, nullptr, {},
                                    [&] { ++closed; });
    Frames(2);
    const engine::Ref<PanelBase> panel(manager.GetExistPanel(DemoPath));
    ASSERT_NE(panel, nullptr);
    Journal().clear();

    // Parking needs both the caching flag and a policy that allows it; SceneChange does, Close
    // does not.
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    Frames(1);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    ASSERT_TRUE(panel) << "parked, not destroyed";
    EXPECT_EQ(panel->transform().parent(), manager.UICacheLayer());
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(closed, 1);
    Journal().clear();

    auto args = std::make_shared<rkFW::PanelOpenEventArgs>();
    PanelBase* restored = nullptr;
    // No close callback is given this time, which matters for the count at the end.
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Top, EUIDestroy::Close, EUIArrange::Stack, args,
                                    [&](PanelBase& shown) { restored = &shown; });
    EXPECT_EQ(restored, panel) << "restored at once, without a load";
    EXPECT_EQ(manager.GetExistPanel(DemoPath), panel);
    EXPECT_EQ(panel->transform().parent(), Layer("Top"));
    EXPECT_EQ(panel->uiLayer, EUILayer::Top);
    // Layer and arguments come from the new request, but the Close policy it asks for is not taken
    // over.
    EXPECT_EQ(panel->uiDestroy, EUIDestroy::SceneChange) << "the policy it was created with stays";
    EXPECT_FALSE(panel->IsClosed());
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"RegisterEvent", "OnData"})) << "no second Init";
    EXPECT_EQ(dynamic_cast<JournalPanel*>(panel.get())->lastArgs, args.get());

    // Its close steps run again at its next close, and the new return callback replaced the old.
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    // The journal was cleared after the first close, so this 1 belongs to the second. The counter
    // stays at 1 because the callback of the first show is no longer attached.
    EXPECT_EQ(CountOf(DemoCopy, "OnClose"), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(UIManagerTest, ClearingTheCacheDestroysParkedPanelsSoTheNextShowLoadsAFreshCopy) {
    UIManager& manager = MakeUiRoot();
    const engine::Ref<PanelBase> panel(&OpenDemo(EUIDestroy::SceneChange));
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    // No frame runs between the two calls: the close has already moved the panel into the cache,
    // so clearing reaches it.
    manager.ClearCache();
    EXPECT_TRUE(panel) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(panel);

    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::SceneChange, EUIArrange::Stack);
    EXPECT_EQ(manager.GetExistPanel(DemoPath), nullptr) << "loading again";
    Frames(1);
    EXPECT_NE(manager.GetExistPanel(DemoPath), nullptr);
    // The journal was not cleared here, so the count covers both the destroyed copy and the new
    // one.
    EXPECT_EQ(CountOf(DemoCopy, "Init"), 2);
}

TEST_F(UIManagerTest, APanelOfPolicyCloseClosedWithCachingRunsItsCloseStepsOnceAndIsDestroyed) {
    UIManager& manager = MakeUiRoot();
    int closed = 0;
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack, nullptr, {},
                                    [&] { ++closed; });
    Frames(2);
    const engine::Ref<PanelBase> panel(manager.GetExistPanel(DemoPath));
    ASSERT_NE(panel, nullptr);
    Journal().clear();

    // The caching flag does not overrule the policy: a panel of policy Close is destroyed even
    // when the caller asks for caching.
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    Frames(1);
    EXPECT_FALSE(panel);
    // Each step appears once although the panel was first closed and then destroyed; destruction
    // must not repeat what the close already ran.
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager.UICacheLayer()->childCount(), 0) << "nothing parked";

    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    EXPECT_EQ(manager.GetExistPanel(DemoPath), nullptr) << "a fresh copy loads";
}

TEST_F(UIManagerTest, ClosingWithoutCachingDestroysThePanelWhoseEndRunsItsCloseSteps) {
    UIManager& manager = MakeUiRoot();
    int closed = 0;
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::SceneChange, EUIArrange::Stack, nullptr, {},
                                    [&] { ++closed; });
    Frames(2);
    const engine::Ref<PanelBase> panel(manager.GetExistPanel(DemoPath));
    Journal().clear();

    // Here the flag wins the other way round: without caching even a SceneChange panel is
    // destroyed.
    manager.ClosePanel(DemoPath, false, EUIArrange::Stack);
    EXPECT_EQ(closed, 0) << "the close steps run when the object goes";
    Frames(1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(closed, 1);
}

// The order of a program's end: what an opener's callback refers to is gone (here its scope; in the
// game a screen of an unloaded scene) before the application tears the world down. The teardown
// still runs the panel's own end step but must not call back into the opener.
TEST_F(UIManagerTest, TheApplicationsEndRunsAnOpenPanelsEndStepButNotItsReturnCallback) {
    UIManager& manager = MakeUiRoot();
    // Held by a shared pointer and captured by value, so this counter is still valid when the
    // teardown runs.
    auto calls = std::make_shared<int>(0);
    {
        // Stands for the opener's state. The callback captures it by reference and would write to
        // a variable out of scope if it ran after this block.
        int openerState = 0;
        manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::SceneChange, EUIArrange::Stack, nullptr,
                                        {}, [&openerState, calls] {
                                            ++openerState;
                                            ++*calls;
                                        });
        Frames(2);
        ASSERT_NE(manager.GetExistPanel(DemoPath), nullptr);
    }
    Journal().clear();

    // The panel is still open, so this teardown is what runs its end step.
    EndApplication();
    EXPECT_EQ(StepsOf(DemoCopy), (std::vector<std::string>{"UnregisterEvent", "OnClose"}));
    EXPECT_EQ(*calls, 0);
}

TEST_F(UIManagerTest, APanelClosingItselfIsDestroyedOrParkedByItsPolicy) {
    UIManager& manager = MakeUiRoot();
    const engine::Ref<PanelBase> parked(&OpenDemo(EUIDestroy::SceneChange));
    // A panel that closes itself passes no caching flag, so its policy alone decides: SceneChange
    // parks it, while the Close panel below is destroyed.
    parked->Close();
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    Frames(1);
    ASSERT_TRUE(parked);
    EXPECT_EQ(parked->transform().parent(), manager.UICacheLayer());

    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    Frames(1);
    const engine::Ref<PanelBase> destroyed(manager.GetExistPanel(ButtonPath));
    destroyed->Close();
    // The object still exists at this point because destruction waits for the end of the frame, so
    // a second call in the same frame is possible.
    destroyed->Close();
    Frames(1);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(CountOf(ButtonCopy, "OnClose"), 1) << "a second Close does nothing";
}

TEST_F(UIManagerTest, APanelOfPolicyNeverIsKeptApartAndItsPathStaysTaken) {
    UIManager& manager = MakeUiRoot();
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Never, EUIArrange::Stack);
    Frames(1);
    // The manager returns no pointer for a panel of this policy, so the test finds it by type.
    auto panels = engine::FindObjectsOfType<JournalPanel>();
    ASSERT_EQ(panels.size(), 1u);
    const engine::Ref<JournalPanel> panel(panels[0]);
    // The same pair of answers as for a loading path. These two calls alone cannot tell the two
    // states apart.
    EXPECT_TRUE(manager.IsExistPanel(DemoPath));
    EXPECT_EQ(manager.GetExistPanel(DemoPath), nullptr);
    EXPECT_EQ(panel->transform().parent(), Layer("Normal"));

    // Neither form of ClosePanel touches a panel of policy Never. Only the panel's own Close runs
    // the close steps, and even that leaves it active on its layer.
    manager.ClosePanel(DemoPath, false, EUIArrange::Stack);
    manager.ClosePanel(DemoPath, true, EUIArrange::Stack);
    panel->Close();
    Frames(1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parent(), Layer("Normal"));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(CountOf(DemoCopy, "OnClose"), 1) << "its own close steps still run";
    // The path stays taken after the close, so a panel of this policy cannot be requested a second
    // time.
    EXPECT_THROW(manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Never, EUIArrange::Stack),
                 std::invalid_argument);
}

TEST_F(UIManagerTest, AnExclusivePanelHidesTheOthersUntilItClosesExclusively) {
    UIManager& manager = MakeUiRoot();
    JournalPanel& below = OpenDemo(EUIDestroy::Close);
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Up, EUIDestroy::Close, EUIArrange::Exclusive);
    Frames(1);
    ASSERT_NE(manager.GetExistPanel(ButtonPath), nullptr);
    EXPECT_FALSE(below.gameObject().activeSelf());
    // Hiding is more than deactivation: the panel also unregisters its events, so it does not
    // react while covered.
    EXPECT_EQ(CountOf(DemoCopy, "UnregisterEvent"), 1);
    EXPECT_TRUE(manager.GetExistPanel(ButtonPath)->gameObject().activeSelf());

    // The close must be exclusive as well, and it brings the hidden panel back within the call,
    // before any frame runs.
    manager.ClosePanel(ButtonPath, false, EUIArrange::Exclusive);
    EXPECT_TRUE(below.gameObject().activeSelf());
    // One registration from opening and one from being shown again.
    EXPECT_EQ(CountOf(DemoCopy, "RegisterEvent"), 2);
    EXPECT_TRUE(manager.IsExistPanel(DemoPath));
}

TEST_F(UIManagerTest, HiddenPanelsComeBackOnlyFromAnExclusiveCloseWhileTheyAreHidden) {
    UIManager& manager = MakeUiRoot();
    JournalPanel& below = OpenDemo(EUIDestroy::Close);
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Up, EUIDestroy::Close, EUIArrange::Exclusive);
    Frames(1);

    // Closing the covering panel in Stack mode removes it but leaves the others hidden.
    manager.ClosePanel(ButtonPath, false, EUIArrange::Stack);
    EXPECT_FALSE(below.gameObject().activeSelf());
    // Closing any path exclusively shows them, as the flag is still set...
    manager.ClosePanel("UI/Demo/Unknown", false, EUIArrange::Exclusive);
    EXPECT_TRUE(below.gameObject().activeSelf());
    // Hidden by its own call this time, not by an exclusive panel, so the exclusive close that
    // follows has nothing to bring back.
    below.Hide();
    manager.ClosePanel("UI/Demo/Unknown", false, EUIArrange::Exclusive);
    EXPECT_FALSE(below.gameObject().activeSelf()) << "...but once shown, no exclusive panel hid anything since";
}

TEST_F(UIManagerTest, AnExclusivePanelLeavesAPanelStillLoadingToBeShownWhenItArrives) {
    UIManager& manager = MakeUiRoot();
    // These first steps only put the button panel into the cache, so that it can open without a
    // load further down.
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Up, EUIDestroy::SceneChange, EUIArrange::Stack);
    Frames(1);
    manager.ClosePanel(ButtonPath, true, EUIArrange::Stack);

    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    // Restored from the cache at once, so it is open while the demo panel still loads.
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Up, EUIDestroy::SceneChange, EUIArrange::Exclusive);
    // Going exclusive hides open panels but neither drops nor marks a path that is still loading.
    EXPECT_TRUE(manager.IsExistPanel(DemoPath));
    Frames(1);

    PanelBase* loaded = manager.GetExistPanel(DemoPath);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->gameObject().activeSelf());
    EXPECT_EQ(loaded->transform().parent(), Layer("Normal"));
}

TEST_F(UIManagerTest, ClosingAllWithoutCachingDestroysOpenPanelsAndDropsLoadingPaths) {
    UIManager& manager = MakeUiRoot();
    const engine::Ref<PanelBase> open(&OpenDemo(EUIDestroy::SceneChange));
    // No frame follows before the close, so this path is still loading when everything is closed.
    manager.ShowPanel<JournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);

    // Both paths are free at once, but the load under way is not cancelled. Its panel opens in the
    // next frame and takes the path again, so code that closes all panels may still see one
    // arrive.
    manager.CloseAllPanel(false);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    EXPECT_FALSE(manager.IsExistPanel(ButtonPath));
    Frames(1);
    EXPECT_FALSE(open);
    EXPECT_EQ(CountOf(DemoCopy, "OnClose"), 1) << "destroyed without Close: its end runs the close steps";
    EXPECT_NE(manager.GetExistPanel(ButtonPath), nullptr) << "the load completed and recorded its panel";
}

TEST_F(UIManagerTest, ClosingAllWithCachingParksWithoutCloseSteps) {
    UIManager& manager = MakeUiRoot();
    const engine::Ref<PanelBase> panel(&OpenDemo(EUIDestroy::Close));
    // Unlike ClosePanel, this call parks a panel even when its policy is Close.
    manager.CloseAllPanel(true);
    Frames(1);

    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parent(), manager.UICacheLayer());
    // Parked without close steps, the panel was never told that it was closed; the show below
    // brings back the same object.
    EXPECT_EQ(CountOf(DemoCopy, "OnClose"), 0);
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    EXPECT_EQ(manager.GetExistPanel(DemoPath), panel);
}

TEST_F(UIManagerTest, ClosingByClassTakesTheExactClassOnly) {
    UIManager& manager = MakeUiRoot();
    // The derived panel's path comes first in path order.
    manager.ShowPanel<DerivedJournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    Frames(1);

    // The search meets the derived panel first. A match that accepted subclasses would close that
    // one and leave the demo panel open.
    manager.ClosePanel<JournalPanel>(false, EUIArrange::Stack);
    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    EXPECT_TRUE(manager.IsExistPanel(ButtonPath));
    // With no exact match left the call does nothing, not even to the derived panel.
    manager.ClosePanel<JournalPanel>(false, EUIArrange::Stack);
    EXPECT_TRUE(manager.IsExistPanel(ButtonPath));
}

TEST_F(UIManagerTest, APanelDestroyedBehindTheManagersBackCountsAsAbsent) {
    UIManager& manager = MakeUiRoot();
    PanelBase* panel = &OpenDemo(EUIDestroy::Close);
    // Destroys the object directly, so the manager is not told and still has the path on record.
    engine::Object::Destroy(&panel->gameObject());
    Frames(1);

    EXPECT_FALSE(manager.IsExistPanel(DemoPath));
    EXPECT_EQ(manager.GetExistPanel(DemoPath), nullptr);
    // Closing such a path must be harmless, and the show below must find it free again.
    EXPECT_NO_THROW(manager.ClosePanel(DemoPath, true, EUIArrange::Stack));
    manager.ShowPanel<JournalPanel>(DemoPath, EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    Frames(1);
    EXPECT_NE(manager.GetExistPanel(DemoPath), nullptr);
}

TEST_F(UIManagerTest, AnEmptyPathClosesNothing) {
    UIManager& manager = MakeUiRoot();
    const engine::Ref<JournalPanel> panel(&OpenDemo(EUIDestroy::Close));
    // An empty path is ignored even in Exclusive mode, and the open panel keeps its place.
    manager.ClosePanel("", false, EUIArrange::Exclusive);
    Frames(1);
    EXPECT_TRUE(panel);
    EXPECT_TRUE(manager.IsExistPanel(DemoPath));
}

}  // namespace
