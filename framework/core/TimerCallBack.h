#pragma once
// What a timer calls back with: a time in seconds. May be empty; timers then skip the call.
#include "engine/core/Delegate.h"

namespace rkFW {

using TimerCallBack = engine::Delegate<void(float)>;

}  // namespace rkFW
