#pragma once
// What happens to a panel when it closes itself: destroyed, parked in the UI manager's cache, or
// kept apart and left in place.
#include <cstdint>

namespace rkFW {

enum class EUIDestroy : int32_t {
    /// Destroyed.
    Close = 0,
    /// Parked in the cache, to be restored by the next ShowPanel of its path.
    SceneChange = 1,
    /// Recorded apart; the manager never closes or hides it.
    Never = 2,
};

}  // namespace rkFW
