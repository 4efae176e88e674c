#pragma once
// A top-level view that the UI manager opens and closes: its placement data, the data hook called
// at every opening, the callback called once when it closes, and Close.
//
// The closed mark makes the close hooks (UnregisterEvent, OnClose, the return callback) run once
// whether the panel closes itself or is destroyed by the manager: after Close the disable and
// end-of-life steps do nothing; a panel destroyed without Close runs them from those steps, but
// not the return callback when the application itself ends (Application::isShuttingDown).
#include <functional>
#include <string>
#include <utility>

#include "framework/ui/EUIArrange.h"
#include "framework/ui/EUIDestroy.h"
#include "framework/ui/EUILayer.h"
#include "framework/ui/PanelOpenEventArgs.h"
#include "framework/ui/ViewBase.h"

namespace rkFW {

class PanelBase : public ViewBase {
public:
    /// Set by the UI manager when it opens the panel.
    EUILayer uiLayer = EUILayer::Bottom;
    EUIDestroy uiDestroy = EUIDestroy::SceneChange;
    EUIArrange uiArrange = EUIArrange::Stack;

    /// The resource path the panel was opened by (the same value as uiName).
    const std::string& uiPath() const { return uiName; }
    void SetUiPath(std::string path) { uiName = std::move(path); }

    /// Sets the callback called once when the panel closes (not when the application ends).
    void SetReturnCallBack(std::function<void()> action) { returnCallBack = std::move(action); }
    /// Registers the panel's events again; the UI manager calls it when it restores a parked panel.
    void RegisterEventOnRestore() { RegisterEvent(); }
    /// Called by the UI manager every time the panel is opened or restored, after it is placed;
    /// `args` is what the opener passed, usually null.
    virtual void OnData(PanelOpenEventArgs* args);

    /// The panel closes itself: sets the closed mark, runs UnregisterEvent, OnClose and the return
    /// callback (then forgets it), and hands itself to the UI manager, which destroys it (policy
    /// Close) or parks it. A closed panel ignores further calls until it is restored.
    void Close();
    bool IsClosed() const { return isClosed; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIManager;

    std::function<void()> returnCallBack;
    bool isClosed = false;
};

}  // namespace rkFW
