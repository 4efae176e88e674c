#include "framework/start/rkFWStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/rkFWBase.h"
#include "framework/res/PrefabLoader.h"
#include "framework/ui/UIManager.h"

namespace rkFW {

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
    PrefabLoader::Instance().Init();
    if (initializedCallBack) initializedCallBack();
    initializedCallBack = nullptr;
}

}  // namespace rkFW
