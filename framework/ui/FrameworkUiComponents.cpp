/*
 * Ties component types to the name strings that scene files and prefabs use, the engine's own
 * first and then the framework's.
 */
#include "framework/ui/FrameworkUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/FoldMenuView.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRectNotchFit.h"

namespace rkFW {

void RegisterFrameworkUiComponents() {
    engine::RegisterUiComponents();
    // The string is the lookup key, separate from the class name: renaming the class alone leaves
    // stored data valid.
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener");
    engine::ComponentRegistry::Register<UIRectNotchFit>("UIRectNotchFit");
    engine::ComponentRegistry::Register<FoldMenuView>("FoldMenuView");
}

}  // namespace rkFW
