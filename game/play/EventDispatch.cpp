/*
 * Puts the level events on the shared event bus: each method passes its EventDefine name to one
 * helper, which invokes it there, so raisers and listeners have only the event's name in common.
 */
#include "game/play/EventDispatch.h"

#include <string>

#include "framework/core/EventManager.h"
#include "game/play/EventDefine.h"

namespace {
void Raise(std::string_view eventName) { rkFW::EventManager::Instance().InvokeEvent(std::string(eventName)); }
}  // namespace

void EventDispatch::LevelNewGame() { Raise(EventDefine::LevelNewGameEvent); }
void EventDispatch::LevelGamePlay() { Raise(EventDefine::LevelGamePlayEvent); }
void EventDispatch::LevelShot() { Raise(EventDefine::LevelShotStartEvent); }
void EventDispatch::LevelHitRole() { Raise(EventDefine::LevelHitRoleEvent); }
void EventDispatch::LevelShotEnd() { Raise(EventDefine::LevelShotEndEvent); }
