#pragma once
// How a panel shares the screen with the other open panels.
#include <cstdint>

namespace rkFW {

enum class EUIArrange : int32_t {
    /// Placed over its siblings on its layer.
    Stack = 0,
    /// Every other open panel is hidden while it is open.
    Exclusive = 1,
};

}  // namespace rkFW
