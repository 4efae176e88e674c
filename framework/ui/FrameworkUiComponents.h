#pragma once
// Makes the framework's UI components known to scene files, prefabs and Instantiate.

namespace rkFW {

/// Registers UIManager, EventTriggerListener, UIRectNotchFit and FoldMenuView under their class
/// names, after the engine's UI components. Safe to call more than once.
void RegisterFrameworkUiComponents();

}  // namespace rkFW
