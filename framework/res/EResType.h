#pragma once
// The category that travels with every resource request. It is a tag for the caller's and the
// reader's benefit: the asset's folder is always part of the path, and no loader derives anything
// from the category.
#include <cstdint>

namespace rkFW::Res {

enum class EResType : int32_t {
    UI = 0,
    GObject = 1,
    Role = 2,
    Effect = 3,
    Audio = 4,
    UIImage = 5,
    Font = 6,
    Icon = 7,
    Material = 8,
    Weapon = 9,
    Thrown = 10,
    Texture = 11,
};

}  // namespace rkFW::Res
