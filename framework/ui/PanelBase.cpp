#include "framework/ui/PanelBase.h"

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
    if (returnCallBack) returnCallBack();
}

}  // namespace rkFW
