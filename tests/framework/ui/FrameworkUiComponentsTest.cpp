// The framework's UI components can be named in scene files and prefabs.
#include "framework/ui/FrameworkUiComponents.h"

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "framework/ui/UiRootTest.h"

namespace {

class FrameworkUiComponentsTest : public UiRootTest {};

TEST_F(FrameworkUiComponentsTest, AreKnownByTheirClassNamesAndRegisteringTwiceIsHarmless) {
    EXPECT_NO_THROW(rkFW::RegisterFrameworkUiComponents());
    for (const char* type : {"UIManager", "EventTriggerListener", "UIRectNotchFit", "FoldMenuView"})
        EXPECT_NE(engine::ComponentRegistry::Create(type), nullptr) << type;
}

}  // namespace
