#pragma once
// The layers panels are shown on, drawn from Bottom (under) to Top (over); each but Overlay has a
// container under the UI root's canvas.
#include <cstdint>

namespace rkFW {

enum class EUILayer : int32_t {
    Bottom = 0,
    Normal = 1,
    Up = 2,
    Top = 3,
    /// Has no container: a panel cannot be shown on it.
    Overlay = 4,
};

}  // namespace rkFW
