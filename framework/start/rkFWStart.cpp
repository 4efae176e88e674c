#include "framework/start/rkFWStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/rkFWBase.h"
#include "framework/localisation/LanguageManager.h"
#include "framework/res/PrefabLoader.h"
#include "framework/sound/SoundVibrationManager.h"
#include "framework/ui/UIManager.h"

namespace rkFW {
namespace {

// Resource paths of the two fonts of the language manager: the CJK font for Chinese and Japanese,
// the Latin UI font for the other languages.
constexpr const char* ChineseFontPath = "Fonts/DroidSansFallbackFull";
constexpr const char* OtherFontPath = "Fonts/DejaVuSans";

}  // namespace

void rkFWStart::Init(std::function<void()> onInitialized) {
    initializedCallBack = std::move(onInitialized);
    engine::GameObject* uiRoot = engine::GameObject::Find("UIRoot");
    if (!uiRoot) {
        engine::Log::Error("rkFWStart: the boot scene has no UIRoot object; the UI manager cannot be installed and "
                           "start-up stops");
        initializedCallBack = nullptr;
        return;
    }
    uiRoot->AddComponent<UIManager>();
    rkFWBase::Instance().Init();
    LanguageManager::Instance().Init(ChineseFontPath, OtherFontPath);
    PrefabLoader::Instance().Init();
    SoundVibrationManager::Instance().Init();
    if (initializedCallBack) initializedCallBack();
    initializedCallBack = nullptr;
}

}  // namespace rkFW
