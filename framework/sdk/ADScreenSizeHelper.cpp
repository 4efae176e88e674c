/*
 * Computes banner placement from the current screen size, dpi and safe area, which are read afresh
 * on each call. GetIOSBannerRect sizes the banner by shares of the screen, then uses the screen
 * tests to choose its vertical position and whether to scale the result. Fractions are cut off,
 * not rounded.
 */
#include "framework/sdk/ADScreenSizeHelper.h"

#include <cmath>

#include "engine/ui/Screen.h"

namespace rkFW::SDK {
namespace {

using engine::ui::Screen;

// Rounded slightly up from the exact quotient, so that at a height of 1334 the product is just
// over 100 and truncation gives 100, not 99.
constexpr double kBannerHeightShare = 0.07496252;  // 100 / 1334
constexpr double kRaisedBottomShare = 0.09745128;  // 130 / 1334
constexpr double kPlusDpi = 401;

bool Within(double value, double target, double distance) { return std::fabs(value - target) <= distance; }

int Truncate(double value) { return static_cast<int>(value); }

}  // namespace

// On a screen 1080 wide, 375 gives 375 / 750 * 1080 = 540.
int ADScreenSizeHelper::ReviseValuesX(double value) { return Truncate(value / DefaultWidth * Screen::width()); }

int ADScreenSizeHelper::ReviseValuesY(double value) { return Truncate(value / DefaultHeight * Screen::height()); }

bool ADScreenSizeHelper::IsIpadScreen() {
    // The cast keeps the fraction: whole-number division would turn 2048 / 1536 into 1.
    return Within(static_cast<double>(Screen::width()) / Screen::height(), 4.0 / 3.0, 0.1);
}

bool ADScreenSizeHelper::IsIphonePlusDpi() { return Within(Screen::dpi(), kPlusDpi, 2); }

double ADScreenSizeHelper::IphoneScreenVal() {
    if (IsIphonePlusDpi()) return 2.58;
    return Screen::dpi() <= 326 ? 2.0 : 3.0;
}

bool ADScreenSizeHelper::IsLiuHaiScreen() {
    const engine::Rect safe = Screen::safeArea();
    return !(Within(safe.width - safe.x, Screen::width(), 1) && Within(safe.height - safe.y, Screen::height(), 1));
}

ADScreenSizeHelper::IntRect ADScreenSizeHelper::GetIOSBannerRect() {
    const int screenWidth = Screen::width();
    const int screenHeight = Screen::height();
    const int width = Truncate(screenWidth * 0.88);
    const int height = Truncate(screenHeight * kBannerHeightShare);
    // Centres the banner: a width of 750 gives a banner of 660 and x = 375 - 330 = 45.
    const int x = screenWidth / 2 - width / 2;
    if (IsIpadScreen()) return {x, screenHeight - height, width, height};
    if (IsIphonePlusDpi()) {
        const double scale = IphoneScreenVal();
        const int raised = screenHeight - Truncate(screenHeight * kRaisedBottomShare);
        // At 1080 × 1920, raised is 1920 - 187 = 1733 and the banner is 143 high. A safe area
        // taller than 1876 keeps 1733, otherwise 1728 is used; 1733 / 2.58 then gives y = 671.
        const int bottom = Screen::safeArea().height > raised + height ? raised : raised - 5;
        return {Truncate(x / scale + 20), Truncate(bottom / scale), Truncate(width / scale), Truncate(height / scale)};
    }
    // The larger share lifts the banner off the bottom edge: at a height of 2436, y is 2436 - 237
    // = 2199 and the 182 high banner ends at 2381. With the smaller share it ends exactly at the
    // edge.
    const double share = IsLiuHaiScreen() ? kRaisedBottomShare : kBannerHeightShare;
    return {x, screenHeight - Truncate(screenHeight * share), width, height};
}

}  // namespace rkFW::SDK
