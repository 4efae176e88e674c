#include "game/screens/ScreenDriver.h"

#include "game/play/LevelDriver.h"

// The game scene has one driver, which serves the level controller and the screens alike.
ScreenDriver* ScreenDriver::Current() { return dynamic_cast<ScreenDriver*>(LevelDriver::Current()); }
