#pragma once
// Makes the framework's resource components known to scene files, prefabs and Instantiate.

namespace rkFW {

/// Registers PrefabLoader and EffectObject under their class names. Safe to call more than once.
void RegisterFrameworkResComponents();

}  // namespace rkFW
