#pragma once
// Screen measures for placing a banner on iOS screens, scaled from a design screen of
// 750 × 1334 pixels.
namespace rkFW::SDK {

class ADScreenSizeHelper {
public:
    /// A rectangle in whole screen pixels.
    struct IntRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const IntRect&) const = default;
    };

    static constexpr double DefaultWidth = 750.0;
    static constexpr double DefaultHeight = 1334.0;

    /// `value` design pixels across, in screen pixels (truncated).
    static int ReviseValuesX(double value);
    /// `value` design pixels up, in screen pixels (truncated).
    static int ReviseValuesY(double value);
    /// Width over height within 0.1 of 4/3.
    static bool IsIpadScreen();
    /// Dpi within 2 of 401.
    static bool IsIphonePlusDpi();
    /// 2.58 at a dpi within 2 of 401; else 2.0 up to 326 dpi; else 3.0.
    static double IphoneScreenVal();
    /// The safe area does not span the screen.
    static bool IsLiuHaiScreen();
    /// The banner: 88 % of the width, 100/1334 of the height, centred, near the bottom.
    static IntRect GetIOSBannerRect();
};

}  // namespace rkFW::SDK
