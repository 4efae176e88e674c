#include "game/play/LevelDriver.h"

#include "engine/core/Ref.h"

namespace {
engine::Ref<LevelDriver> current;
}  // namespace

LevelDriver* LevelDriver::Current() { return current.get(); }

void LevelDriver::BecomeCurrent() { current = this; }

void LevelDriver::StopBeingCurrent() {
    if (current.get() == this) current = nullptr;
}
