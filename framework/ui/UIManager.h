#pragma once
// The UI root of the game: the UI camera, the root canvas and its scaler, the four layer
// containers and the cache of parked panels. It opens panels by the resource path of their panel
// object, keeps the open ones by path, closes them by destroying or parking them, and hides the
// others while an exclusive panel is open. It sits on the boot scene's "UIRoot", which it keeps
// across scene changes.
//
// A path is absent, loading (ShowPanel waits for its panel object), open, parked (in the cache),
// or kept apart (a panel of policy Never: its path stays taken and the manager never closes it).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "framework/core/MonoSingleton.h"
#include "framework/ui/EUIArrange.h"
#include "framework/ui/EUIDestroy.h"
#include "framework/ui/EUILayer.h"
#include "framework/ui/IUIMake.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/PanelOpenEventArgs.h"
#include "framework/ui/UIInfo.h"

namespace engine {
class Camera;
class Prefab;
}  // namespace engine

namespace engine::ui {
class Canvas;
class CanvasScaler;
}  // namespace engine::ui

namespace rkFW {

class UIManager : public MonoSingleton<UIManager> {
public:
    using PanelOpenCallback = std::function<void(PanelBase&)>;
    using PanelCloseCallback = std::function<void()>;

    /// The provider of panel descriptions (the game's panel catalogue installs itself); read by the
    /// localisation manager to find a panel's folder. Null until one is installed.
    IUIMake* uimaker = nullptr;

    /// Design-space size of the screen: the screen's pixels divided by the root canvas's scale,
    /// each rounded to the nearest integer and then to the even number at or below it. Computed
    /// once, when the manager is created.
    engine::Vector2 CanvasSize() const { return canvasSize; }
    engine::Camera* UICamera() const;
    engine::ui::Canvas* RootCanvas() const;
    /// The root canvas's size in pixels, measured on the manager's first frame (zero before).
    engine::Vector2 RootCanvsPixelSize() const { return rootCanvasPixelSize; }
    engine::ui::CanvasScaler* RootCanvasScaler() const;
    /// The container of parked panels.
    engine::Transform* UICacheLayer() const { return uiCacheLayer.get(); }

    /// Whether the path is open or still loading (also a path kept apart).
    bool IsExistPanel(const std::string& uiPath) const;
    /// The open panel of the path; null while it loads or when it is not open.
    PanelBase* GetExistPanel(const std::string& uiPath) const;

    /// ShowPanel with the path, layer, policy and arrange mode of `info`. T must be the panel
    /// class `info` names (std::invalid_argument otherwise, before anything changes).
    template <class T>
    void ShowPanel(const UIInfo& info, std::shared_ptr<PanelOpenEventArgs> panelArgs = nullptr,
                   PanelOpenCallback panelOpenCallback = {}, PanelCloseCallback panelCloseCallBack = {}) {
        if (engine::SimpleTypeName<T>() != info.uiType)
            throw std::invalid_argument("ShowPanel<" + engine::SimpleTypeName<T>() + "> for " + info.uiResPath +
                                        ", whose panel class is " + info.uiType);
        ShowPanel<T>(info.uiResPath, info.uiLayer, info.uiDestory, info.uiArrange, std::move(panelArgs),
                     std::move(panelOpenCallback), std::move(panelCloseCallBack));
    }

    /// Opens the panel of `uiPath` on layer `uiLayer`: a parked panel of the path is restored at
    /// once; otherwise the path becomes loading and the panel object is loaded, copied and given a
    /// new behaviour T on a later frame. Either way the panel is placed over its layer's other
    /// panels, gets OnData(panelArgs), then panelOpenCallback; an exclusive one hides the other
    /// open panels. panelCloseCallBack becomes the panel's return callback. A path that is loading
    /// or open fails with std::invalid_argument and changes nothing; a layer without a container
    /// (Overlay) fails with std::out_of_range and changes nothing. A panel object the store does
    /// not have is logged with its path, and the path is free again.
    template <class T>
    void ShowPanel(const std::string& uiPath, EUILayer uiLayer, EUIDestroy uiDestroy, EUIArrange uiArrange,
                   std::shared_ptr<PanelOpenEventArgs> panelArgs = nullptr, PanelOpenCallback panelOpenCallback = {},
                   PanelCloseCallback panelCloseCallBack = {}) {
        ShowPanel(PanelRequest{
            .path = uiPath,
            .layer = uiLayer,
            .destroy = uiDestroy,
            .arrange = uiArrange,
            .args = std::move(panelArgs),
            .openCallback = std::move(panelOpenCallback),
            .closeCallback = std::move(panelCloseCallBack),
            .create = [](engine::GameObject& copy) -> PanelBase& { return *copy.AddComponent<T>(); },
        });
    }

    /// Closes the open panel of `uiPath`: without `isCache` its object is destroyed (its close
    /// steps run then, unless it had closed itself); with `isCache` a panel that has not closed
    /// itself is asked to Close (after which its own policy decides), and a closed one is parked.
    /// Then, for `arrange` Exclusive, the panels an exclusive panel hid are shown again. An empty
    /// path does nothing at all; a path without a live panel closes nothing.
    void ClosePanel(const std::string& uiPath, bool isCache, EUIArrange arrange);
    /// Closes `panel` by its own path, policy and arrange mode (PanelBase::Close calls it).
    void ClosePanel(PanelBase& panel);
    /// Closes the first open panel, in path order, whose class is exactly T (not a subclass); then,
    /// for `arrange` Exclusive, shows the hidden panels again.
    template <class T>
    void ClosePanel(bool isCache, EUIArrange arrange) {
        ClosePanelOfClass(typeid(T), isCache, arrange);
    }
    /// Closes every open panel without running close steps: parks each with `isCache`, destroys
    /// each without. Paths still loading are dropped too; their loads still complete later and
    /// record their panels then.
    void CloseAllPanel(bool isCache);
    /// Destroys every parked panel and empties the cache.
    void ClearCache();

protected:
    void Awake() override;
    void Start() override;

private:
    /// Everything a ShowPanel call carries until its panel object has loaded.
    struct PanelRequest {
        std::string path;
        EUILayer layer;
        EUIDestroy destroy;
        EUIArrange arrange;
        std::shared_ptr<PanelOpenEventArgs> args;
        PanelOpenCallback openCallback;
        PanelCloseCallback closeCallback;
        PanelBase& (*create)(engine::GameObject& copy);
    };
    /// An entry of panelDict: the panel once its object has loaded, empty while it loads.
    using PanelSlot = std::optional<engine::Ref<PanelBase>>;

    void ShowPanel(PanelRequest request);
    void RestorePanel(PanelBase& panel, PanelRequest request);
    void OnPanelObjectLoaded(PanelRequest request, const std::shared_ptr<engine::Prefab>& prefab);
    /// Loads the panel object of `path` through the resource store and reports it on a later frame.
    void LoadPanelObject(PanelRequest request);
    /// The steps of opening a panel that a new and a restored one share: puts it under its layer's
    /// container with the request's layer and close callback, registers the events of one restored
    /// from the cache again, hands it the request's data, calls the opener back, and hides the
    /// other panels when it is exclusive.
    void PresentPanel(PanelBase& panel, const PanelRequest& request, bool restoredFromCache);
    void SetPanelsVisible(bool isShow, const std::string& name);
    /// Puts the panel under the cache container and records it as parked; without a container
    /// (bad scene data, logged) the panel is destroyed.
    void Park(const std::string& uiPath, PanelBase& panel);
    void ClosePanelOfClass(const std::type_info& type, bool isCache, EUIArrange arrange);
    /// The container of `layer`; std::out_of_range when it has none.
    engine::Transform& LayerContainer(EUILayer layer) const;
    /// The slot's panel when it holds one that still exists, else null.
    static PanelBase* LivePanel(const PanelSlot& slot);

    engine::Vector2 canvasSize;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::ui::Canvas> rootCanvas;
    engine::Vector2 rootCanvasPixelSize;
    engine::Ref<engine::ui::CanvasScaler> rootCanvasScaler;
    std::map<EUILayer, engine::Ref<engine::Transform>> uiLayerDict;
    engine::Ref<engine::Transform> uiCacheLayer;
    std::map<std::string, engine::Ref<PanelBase>> panelCacheDict;
    std::map<std::string, PanelSlot> panelDict;
    std::map<std::string, engine::Ref<PanelBase>> neverDict;
    bool isExclusive = false;
};

}  // namespace rkFW
