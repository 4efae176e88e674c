// The panel catalogue: its five entries, lookups by identifier and by path, the image and icon
// paths, and its panel operations forwarded to the UI manager (whose provider it becomes).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UiRootTest.h"
#include "game/screens/UIMaker.h"

using engine::LogCapture;
using engine::LogLevel;
using rkFW::EUIArrange;
using rkFW::EUIDestroy;
using rkFW::EUILayer;

namespace {

// Stand-ins named as the game's panel classes, which the catalogue names.
class LoadPanel : public rkFW::PanelBase {};
class StartPanel : public rkFW::PanelBase {};

class UIMakerTest : public UiRootTest {
protected:
    // The catalogue installs itself in the UI manager it finds when created; each test's
    // application has its own of both.
    UIMakerTest() { MakeUiRoot(); }

    /// What sprite loads reported: "<path> <found|none>".
    std::vector<std::string> loads;
    // Builds a callback that appends to loads. It captures this and runs on a later frame, so the
    // fixture must still be alive when those frames run. A null sprite is recorded as "none": a
    // failed load of "Icons/Common/coin" becomes "Icons/Common/coin none".
    UIMaker::SpriteCallback Record() {
        return [this](const std::string& path, std::shared_ptr<engine::ui::Sprite> sprite) {
            loads.push_back(path + (sprite ? " found" : " none"));
        };
    }
};

// One expected catalogue row. uiType must match the panel class name as text, because the
// catalogue refers to its panels by name.
struct EntryCase {
    EUIName name;
    const char* uiType;
    const char* path;
    EUILayer layer;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its panel path instead of a byte dump of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.path; }

// Combines the UI fixture with GetParam, so the UI root is built afresh for each row before the
// catalogue is asked.
class CatalogueTest : public UIMakerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CatalogueTest, HoldsTheEntryAndFindsItByPath) {
    const EntryCase& c = GetParam();
    const rkFW::UIInfo& info = UIMaker::Instance().GetInfo(c.name);
    EXPECT_EQ(info.uiType, c.uiType);
    EXPECT_EQ(info.uiResPath, c.path);
    EXPECT_EQ(info.uiLayer, c.layer);
    EXPECT_EQ(info.uiDestory, EUIDestroy::Close);
    EXPECT_EQ(info.uiArrange, EUIArrange::Stack);
    // Checks the reverse direction: the path must lead back to the same name, so two entries
    // sharing a path would fail here for one of them.
    EXPECT_EQ(UIMaker::Instance().GetUIName(c.path), c.name);
    EXPECT_EQ(UIMaker::Instance().GetInfo(std::string(c.path)).uiType, c.uiType);
}

// Win and Lose share the folder UI/Settlement and the Up layer, so their rows differ in name,
// class and last path segment alone.
INSTANTIATE_TEST_SUITE_P(
    FivePanels, CatalogueTest,
    ::testing::Values(EntryCase{EUIName::Load, "LoadPanel", "UI/Load/LoadPanel", EUILayer::Top},
                      EntryCase{EUIName::Start, "StartPanel", "UI/Start/StartPanel", EUILayer::Normal},
                      EntryCase{EUIName::Level, "LevelPanel", "UI/Level/LevelPanel", EUILayer::Normal},
                      EntryCase{EUIName::Win, "WinPanel", "UI/Settlement/WinPanel", EUILayer::Up},
                      EntryCase{EUIName::Lose, "LosePanel", "UI/Settlement/LosePanel", EUILayer::Up}));

TEST_F(UIMakerTest, APathOutsideTheCatalogueIsUndefinedAndHasNoEntry) {
    UIMaker& maker = UIMaker::Instance();
    // This is the folder of two real entries, and the next path is a real entry with a trailing
    // slash. Both must miss, which shows that a path is matched whole, neither by prefix nor after
    // tidying.
    EXPECT_EQ(maker.GetUIName("UI/Settlement"), EUIName::Undefined);
    EXPECT_EQ(maker.GetUIName("UI/Settlement/WinPanel/"), EUIName::Undefined);
    // Asking for the name of an unknown path gives Undefined, but using Undefined or an unknown
    // path to reach an entry throws. Callers that take a name from GetUIName must therefore check
    // it before passing it on.
    EXPECT_THROW(maker.GetInfo(EUIName::Undefined), std::out_of_range);
    EXPECT_THROW(maker.GetInfo(std::string("UI/Settlement")), std::out_of_range);
    EXPECT_THROW(maker.IsExistPanel(EUIName::Undefined), std::out_of_range);
    EXPECT_THROW(maker.ClosePanel(EUIName::Undefined, true), std::out_of_range);
}

TEST_F(UIMakerTest, BecomesTheUiManagersProviderOfPanelDescriptions) {
    UIMaker& maker = UIMaker::Instance();
    rkFW::IUIMake* provider = rkFW::UIManager::Instance().uimaker;
    // The comparison converts &maker to the interface type first, so it holds for the same object
    // even if the base part lies at another address.
    EXPECT_EQ(provider, &maker);
    EXPECT_EQ(provider->GetInfo("UI/Settlement/LosePanel").uiLayer, EUILayer::Up);
}

TEST_F(UIMakerTest, PanelImagesLieInAnImagesFolderBesideThePanel) {
    UIMaker& maker = UIMaker::Instance();
    // The last segment of the panel's path gives way to "Images/" and the image name:
    // "UI/Settlement/LosePanel" with "title" becomes "UI/Settlement/Images/title". Panels in one
    // folder therefore share their images, as the Win line shows.
    EXPECT_EQ(UIMaker::PanelImagePath(maker.GetInfo(EUIName::Lose), "title"), "UI/Settlement/Images/title");
    EXPECT_EQ(UIMaker::PanelImagePath(maker.GetInfo(EUIName::Win), "title"), "UI/Settlement/Images/title");
    EXPECT_EQ(UIMaker::PanelImagePath(maker.GetInfo(EUIName::Start), "play"), "UI/Start/Images/play");
}

TEST_F(UIMakerTest, AShownPanelCountsAsExistingBeforeItCanBeHad) {
    UIMaker& maker = UIMaker::Instance();
    LogCapture log;
    maker.ShowPanel<LoadPanel>(EUIName::Load);

    // The pointer starts out pointing at a live panel, so the null check below proves that a
    // failed lookup clears the caller's pointer instead of leaving the old value in it.
    rkFW::PanelBase* panel = engine::GameObject::Create("Other")->AddComponent<StartPanel>();
    EXPECT_FALSE(maker.TryGetExistPanel(EUIName::Load, panel));
    EXPECT_EQ(panel, nullptr);
    EXPECT_TRUE(maker.IsExistPanel(EUIName::Load));
    // The pending load already occupies the entry, so a second show is refused even though no
    // panel object exists yet.
    EXPECT_THROW(maker.ShowPanel<LoadPanel>(EUIName::Load), std::invalid_argument);
    maker.ClosePanel(EUIName::Load, true);
    EXPECT_TRUE(maker.IsExistPanel(EUIName::Load)) << "a loading path has no panel to close";

    // The panel object loads on a later frame; then the panel can be had.
    Frames(1);
    EXPECT_TRUE(maker.TryGetExistPanel(EUIName::Load, panel));
    EXPECT_NE(panel, nullptr);
}

TEST_F(UIMakerTest, ShowingWithAnotherPanelClassIsRefused) {
    // The template argument must be the class the entry names. Load's entry says "LoadPanel", so
    // StartPanel throws, and the next check shows that the refused call left no pending load
    // behind.
    EXPECT_THROW(UIMaker::Instance().ShowPanel<StartPanel>(EUIName::Load), std::invalid_argument);
    EXPECT_FALSE(UIMaker::Instance().IsExistPanel(EUIName::Load));
}

TEST_F(UIMakerTest, ClosingAllForwardsToTheUiManager) {
    UIMaker& maker = UIMaker::Instance();
    maker.ShowPanel<LoadPanel>(EUIName::Load);
    maker.ShowPanel<StartPanel>(EUIName::Start);
    // No frame has run, so both panels are still loading. Unlike ClosePanel on a single loading
    // panel, closing all of them also drops the pending loads.
    maker.CloseAllPanel(false);
    EXPECT_FALSE(maker.IsExistPanel(EUIName::Load));
    EXPECT_FALSE(maker.IsExistPanel(EUIName::Start));
}

TEST_F(UIMakerTest, SpritesAreReportedOnALaterFrameWithTheirPath) {
    UIMaker& maker = UIMaker::Instance();
    UIMaker::GetUIImage(EUIName::Lose, "title", Record());
    maker.GetIcon(EIconType::Common, "coin", Record());
    EXPECT_TRUE(loads.empty()) << "never within the call";

    Frames(1);
    // No sprite lies at either path, yet both callbacks run, in the order of the requests. A
    // caller can thus rely on hearing about a failed load too.
    EXPECT_EQ(loads, (std::vector<std::string>{"UI/Settlement/Images/title none", "Icons/Common/coin none"}));
}

TEST_F(UIMakerTest, ASpriteLoadedIntoAnImageReplacesItsSpriteAndAGoneImageIsSkipped) {
    UIMaker& maker = UIMaker::Instance();
    auto* kept = engine::GameObject::Create("Kept", Layer("Normal"))->AddComponent<engine::ui::Image>();
    // Gives the image a sprite to lose; with a null sprite from the start, the final check would
    // pass even if the load did nothing.
    kept->sprite = std::make_shared<engine::ui::Sprite>(nullptr);
    auto* gone = engine::GameObject::Create("Gone", Layer("Normal"))->AddComponent<engine::ui::Image>();
    UIMaker::GetUIImage("UI/Start/StartPanel", "play", *kept, true);
    maker.GetCommonSprite("coin", *gone, false);
    // Destroys the target while its load is pending. Completing that load must not touch the
    // image, which the caller passed by reference.
    engine::Object::Destroy(&gone->gameObject());

    Frames(2);
    EXPECT_EQ(kept->sprite, nullptr) << "nothing at the path clears the image";
    // An unknown panel path fails within the call itself, before a load is started.
    EXPECT_THROW(UIMaker::GetUIImage("UI/Demo/DemoPanel", "badge", *kept, true), std::out_of_range);
}

}  // namespace
