// The banner rectangle and the screen measures behind it, over phone, tablet, plus-dpi and notched
// screens.
#include "framework/sdk/ADScreenSizeHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Rect.h"
#include "engine/ui/Screen.h"

namespace {

using rkFW::SDK::ADScreenSizeHelper;
using engine::ui::Screen;

class ADScreenSizeHelperTest : public ::testing::Test {
protected:
    // Leaving out the safe area clears the one set before, so a case without a notch does not
    // inherit the notch of the previous case.
    void SetScreen(int width, int height, float dpi, std::optional<engine::Rect> safeArea = std::nullopt) {
        Screen::SetResolution(width, height);
        Screen::SetDpi(dpi);
        Screen::SetSafeArea(safeArea);
    }
    // These overrides are set through static functions and would outlive the fixture. The
    // resolution is not restored, so a test that depends on it has to set its own.
    ~ADScreenSizeHelperTest() override {
        Screen::SetSafeArea(std::nullopt);
        Screen::SetDpi(std::nullopt);
    }

    engine::Application app;
};

TEST_F(ADScreenSizeHelperTest, BannerRectangleFollowsTheScreensKind) {
    struct BannerCase {
        const char* name;
        int width, height;
        float dpi;
        std::optional<engine::Rect> safeArea;
        ADScreenSizeHelper::IntRect expected;
    };
    // In the first row 1777 + 143 = 1920, so the banner touches the bottom edge, with 65 px free
    // on either side of its 950. The notched row ends at 2199 + 182 = 2381, 55 px above the
    // bottom. In the plus-dpi row the 5 px shift is divided by the scale: 5 / 2.58 is about 1.9,
    // which takes 772 to 770.
    const std::vector<BannerCase> cases = {
        {"phone without a notch", 1080, 1920, 420, std::nullopt, {65, 1777, 950, 143}},
        {"4:3 tablet, whatever its dpi", 1024, 768, 401, std::nullopt, {62, 711, 901, 57}},
        {"400 dpi counts as 401: scaled by 2.58", 1242, 2208, 400, std::nullopt, {49, 772, 423, 63}},
        {"plus dpi, safe area below the raised banner: 5 px lower", 1242, 2208, 402, engine::Rect(0, 0, 1242, 2100),
         {49, 770, 423, 63}},
        {"notched phone sits higher", 1125, 2436, 458, engine::Rect(0, 102, 1125, 2202), {67, 2199, 990, 182}},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height, c.dpi, c.safeArea);
        EXPECT_EQ(ADScreenSizeHelper::GetIOSBannerRect(), c.expected);
    }
}

TEST_F(ADScreenSizeHelperTest, ScaleComesFromTheDpi) {
    struct ScaleCase {
        float dpi;
        double scale;
    };
    // The values sit on the limits: 326 still gives 2.0 and 327 already 3.0, while 399 and 403 lie
    // inside the band of 2.58 and 403.5 is just outside it.
    for (const ScaleCase& c : std::vector<ScaleCase>{{326, 2.0}, {264, 2.0}, {327, 3.0}, {399, 2.58}, {403, 2.58},
                                                     {403.5f, 3.0}, {460, 3.0}}) {
        SCOPED_TRACE(c.dpi);
        SetScreen(1080, 1920, c.dpi);
        EXPECT_EQ(ADScreenSizeHelper::IphoneScreenVal(), c.scale);
    }
}

TEST_F(ADScreenSizeHelperTest, DesignPixelsScaleToTheScreenTruncated) {
    SetScreen(1080, 1920, 300);
    EXPECT_EQ(ADScreenSizeHelper::ReviseValuesX(100), 144);
    // Rounding to nearest would give 144 here, so this line is the one that tells truncation from
    // rounding.
    EXPECT_EQ(ADScreenSizeHelper::ReviseValuesY(100), 143);  // 143.9
    EXPECT_FALSE(ADScreenSizeHelper::IsIpadScreen());
    EXPECT_FALSE(ADScreenSizeHelper::IsLiuHaiScreen());
    // The safe area is one pixel shorter than the screen, which is tolerated. The next case is two
    // pixels shorter and counts as a notch.
    SetScreen(1080, 1920, 300, engine::Rect(0, 0, 1080, 1919));
    EXPECT_FALSE(ADScreenSizeHelper::IsLiuHaiScreen()) << "within one pixel";
    SetScreen(1080, 1920, 300, engine::Rect(0, 0, 1080, 1918));
    EXPECT_TRUE(ADScreenSizeHelper::IsLiuHaiScreen());
}

}  // namespace
