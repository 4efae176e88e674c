/*
 * Enters two component types in the engine's component registry, each under a text name equal to
 * its class name.
 */
#include "framework/res/FrameworkResComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/res/EffectObject.h"
#include "framework/res/PrefabLoader.h"

namespace rkFW {

void RegisterFrameworkResComponents() {
    engine::ComponentRegistry::Register<PrefabLoader>("PrefabLoader");
    engine::ComponentRegistry::Register<EffectObject>("EffectObject");
}

}  // namespace rkFW
