#include "game/play/LevelDriver.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"

namespace {
/// The live one, kept in the engine context like the scene objects it refers to.
struct Live {
    engine::Ref<LevelDriver> current;
};

engine::Ref<LevelDriver>& current() { return engine::EngineContext::Current().Get<Live>().current; }
}  // namespace

LevelDriver* LevelDriver::Current() { return current().get(); }

void LevelDriver::BecomeCurrent() { current() = this; }

void LevelDriver::StopBeingCurrent() {
    if (current().get() == this) current() = nullptr;
}
