#pragma once
// The icon folders UIMaker loads icons from.
#include <cstdint>

enum class EIconType : int32_t {
    Common = 0,
};
