// The physics layers the gameplay recognises each other by, resolved from the project's named
// layers: numbers, single-bit masks and the two combined masks.
#include <gtest/gtest.h>

#include "engine/assets/LayerMask.h"
#include "game/play/LayerManager.h"

// Compares the layer numbers and masks of the LayerManager singleton with the numbers looked up by
// name at run time, so the test holds no layer number of its own.
TEST(LayerManagerTest, ResolvesEachLayerToItsNumberAndMask) {
    const LayerManager& layers = LayerManager::Instance();
    const struct {
        const char* name;
        int32_t id;
        int32_t mask;
    } cases[] = {{"Wall", layers.LayerId_Wall, layers.LayerMask_Wall},
                 {"ExitWall", layers.LayerId_ExitWall, layers.LayerMask_ExitWall},
                 {"Door", layers.LayerId_Door, layers.LayerMask_Door},
                 {"Role", layers.LayerId_Role, layers.LayerMask_Role}};
    for (const auto& testCase : cases) {
        const int expected = engine::LayerMask::NameToLayer(testCase.name);
        // A negative number means an unknown name; the test stops here because shifting by it
        // below would be undefined.
        ASSERT_GE(expected, 0) << testCase.name << " is not a layer of the project";
        EXPECT_EQ(testCase.id, expected) << testCase.name;
        // A mask has just the layer's own bit set: layer 3 gives 8.
        EXPECT_EQ(testCase.mask, 1 << expected) << testCase.name;
    }
    // A combined mask is the bitwise or of its two parts.
    EXPECT_EQ(layers.LayerMask_Wall_Door, layers.LayerMask_Wall | layers.LayerMask_Door);
    EXPECT_EQ(layers.LayrMask_Wall_ExitWall, layers.LayerMask_Wall | layers.LayerMask_ExitWall);
    EXPECT_NE(layers.LayerMask_Wall, layers.LayerMask_ExitWall);
}
