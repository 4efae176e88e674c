#include "framework/ui/PanelBase.h"

#include "engine/core/Application.h"
#include "framework/ui/UIManager.h"

namespace rkFW {

void PanelBase::OnData(PanelOpenEventArgs*) {}

void PanelBase::Close() {
    // A second Close (a double press in one frame, or on a parked panel) would run the close
    // hooks again.
    if (isClosed) return;
    isClosed = true;
    UnregisterEvent();
    OnClose();
    if (returnCallBack) {
        auto callback = std::move(returnCallBack);
        returnCallBack = nullptr;
        callback();
    }
    UIManager::Instance().ClosePanel(*this);
}

void PanelBase::OnDisable() {
    if (!isClosed) UnregisterEvent();
}

void PanelBase::OnDestroy() {
    if (isClosed) return;
    OnClose();
    // The opener's callback continues its flow (the next panel, the next level); when the
    // application ends, that flow is over and its state, whoever held it, may already be gone.
    const engine::Application* application = engine::Application::Current();
    if (returnCallBack && !(application && application->isShuttingDown())) returnCallBack();
}

}  // namespace rkFW
