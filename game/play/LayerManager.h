#pragma once
// The physics layers and tags by which mowers, walls, exit walls, the split door and bystanders
// recognise each other, resolved once from the project's named layers.
#include <cstdint>
#include <string_view>

#include "framework/core/Singleton.h"

class LayerManager : public rkFW::Singleton<LayerManager> {
public:
    /// Looks up the four layers by name; a name the project lacks gives layer -1 and mask 0.
    LayerManager();

    /// Tag of a mower's cutting volume.
    static constexpr std::string_view Tag_Mower = "Mower";
    static constexpr std::string_view Tag_Wall = "Wall";
    static constexpr std::string_view Tag_Door = "Door";

    static constexpr std::string_view Layer_Wall = "Wall";
    int32_t LayerId_Wall = -1;
    int32_t LayerMask_Wall = 0;
    static constexpr std::string_view Layer_ExitWall = "ExitWall";
    int32_t LayerId_ExitWall = -1;
    int32_t LayerMask_ExitWall = 0;
    static constexpr std::string_view Layer_Door = "Door";
    int32_t LayerId_Door = -1;
    int32_t LayerMask_Door = 0;
    static constexpr std::string_view Layer_Role = "Role";
    /// Layer of the bystanders' own volumes.
    int32_t LayerId_Role = -1;
    int32_t LayerMask_Role = 0;
    int32_t LayerMask_Wall_Door = 0;
    int32_t LayrMask_Wall_ExitWall = 0;
};
