/*
 * Fills engine::ComponentRegistry in one pass: first the engine modules' own registration
 * functions, then the groups for doors, roles and framework resources, then single types, each
 * tied to a string name. GameLaunch::Install runs the four engine registrations itself before it
 * calls this function, so they run twice in a launch and must tolerate repetition.
 */
#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "framework/diagnostics/ShowFPS.h"
#include "framework/res/FrameworkResComponents.h"
#include "framework/start/rkFWStart.h"
#include "game/GameMain.h"
#include "game/GameStart.h"
#include "game/play/BaseRole.h"
#include "game/play/CameraShake.h"
#include "game/play/DoorItem.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerInput.h"
#include "game/play/MowerItem.h"
#include "game/play/PrefabHolder.h"
#include "game/play/SimpleConfig.h"
#include "game/screens/SetingFoldMenu2View.h"

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    // The door and role types are listed inside these two functions, so a new type of either group
    // belongs there and not in the list below.
    RegisterDoorComponents();
    RegisterRoleComponents();
    rkFW::RegisterFrameworkResComponents();
    // The name is a plain string without the namespace. Renaming a class leaves it unchanged, and
    // it has to stay equal to the name that scene and prefab data use.
    engine::ComponentRegistry::Register<rkFW::rkFWStart>("rkFWStart");
    engine::ComponentRegistry::Register<rkFW::ShowFPS>("ShowFPS");
    engine::ComponentRegistry::Register<CameraShake>("CameraShake");
    engine::ComponentRegistry::Register<GameMain>("GameMain");
    engine::ComponentRegistry::Register<GameStart>("GameStart");
    engine::ComponentRegistry::Register<LevelSceneMgr>("LevelSceneMgr");
    engine::ComponentRegistry::Register<MowerInput>("MowerInput");
    engine::ComponentRegistry::Register<MowerItem>("MowerItem");
    engine::ComponentRegistry::Register<MovePathCreator>("MovePathCreator");
    engine::ComponentRegistry::Register<PrefabHolder>("PrefabHolder");
    engine::ComponentRegistry::Register<SimpleConfig>("SimpleConfig");
    // The level panel's object carries its settings menu ready-attached.
    engine::ComponentRegistry::Register<SetingFoldMenu2View>("SetingFoldMenu2View");
}
