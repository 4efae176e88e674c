/*
 * Opens, parks and closes panels through maps keyed by resource path. A show request either
 * revives a parked panel at once or puts an empty slot in panelDict, loads the panel object and
 * finishes in the load callback; both routes meet in PresentPanel. Closing takes a live panel out
 * of panelDict and either destroys it or moves it to panelCacheDict. The maps do not keep panels
 * alive, so a recorded panel is checked for existence before it is used.
 */
#include "framework/ui/UIManager.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "framework/res/ResManager.h"

namespace rkFW {
namespace {

// A layer that is not listed here never enters uiLayerDict, so LayerContainer throws for it.
constexpr std::pair<EUILayer, const char*> LayerPaths[] = {
    {EUILayer::Bottom, "Canvas/Bottom"},
    {EUILayer::Normal, "Canvas/Normal"},
    {EUILayer::Up, "Canvas/Up"},
    {EUILayer::Top, "Canvas/Top"},
};

/// The even design-space length of `pixels` at `scale`: the nearest integer (halves to even),
/// then the even number at or below it.
float DesignLength(float pixels, float scale) {
    // 1125 pixels at scale 2 give 562.5, which rounds to 562 and stays; at scale 1 they give 1125,
    // and clearing the lowest bit leaves 1124.
    const auto nearest = static_cast<int32_t>(std::nearbyint(pixels / scale));
    return static_cast<float>(nearest & ~int32_t{1});
}

}  // namespace

engine::Camera* UIManager::UICamera() const { return uiCamera.get(); }

engine::ui::Canvas* UIManager::RootCanvas() const { return rootCanvas.get(); }

engine::ui::CanvasScaler* UIManager::RootCanvasScaler() const { return rootCanvasScaler.get(); }

void UIManager::Awake() {
    engine::Object::DontDestroyOnLoad(&gameObject());
    // The UI root is scene data: a missing part is reported once here, and what needs it fails
    // when it is used.
    auto child = [this](const char* path) -> engine::Transform* {
        engine::Transform* node = transform().Find(path);
        if (!node) engine::Log::Error("UIManager: the UI root '" + name() + "' has no child " + path);
        return node;
    };
    // A null node has already been logged by `child`, so only a component missing from an existing
    // node is reported here.
    auto part = [](engine::Transform* node, auto* component, const char* what) {
        if (node && !component) engine::Log::Error("UIManager: '" + node->name() + "' has no " + what);
        return component;
    };
    engine::Transform* cameraNode = child("UICamera");
    uiCamera =
        part(cameraNode, cameraNode ? cameraNode->gameObject().GetComponent<engine::Camera>() : nullptr, "Camera");
    engine::Transform* canvasNode = child("Canvas");
    engine::GameObject* canvasObject = canvasNode ? &canvasNode->gameObject() : nullptr;
    rootCanvas = part(canvasNode, canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr, "Canvas");
    rootCanvasScaler = part(canvasNode, canvasObject ? canvasObject->GetComponent<engine::ui::CanvasScaler>() : nullptr,
                            "CanvasScaler");
    for (const auto& [layer, path] : LayerPaths)
        if (engine::Transform* container = child(path)) uiLayerDict[layer] = container;
    uiCacheLayer = child("UICache");

    const engine::Vector2 screen{static_cast<float>(engine::ui::Screen::width()),
                                 static_cast<float>(engine::ui::Screen::height())};
    // Without a scaler the factor 1 makes the design size the screen's own pixels, still brought
    // down to even numbers.
    const float scale = rootCanvasScaler ? rootCanvasScaler->ScaleFactorFor(screen) : 1.0f;
    canvasSize = {DesignLength(screen.x, scale), DesignLength(screen.y, scale)};
    engine::Log::Debug("UIManager: canvas of " + std::to_string(static_cast<int>(canvasSize.x)) + " x " +
                       std::to_string(static_cast<int>(canvasSize.y)) + " for a screen of " +
                       std::to_string(engine::ui::Screen::width()) + " x " +
                       std::to_string(engine::ui::Screen::height()));
}

void UIManager::Start() {
    if (rootCanvas) rootCanvasPixelSize = rootCanvas->pixelRect().size();
}

// Null covers two cases: an empty slot, and a filled slot whose panel no longer exists.
// IsExistPanel has to tell them apart, so it tests the slot itself first.
PanelBase* UIManager::LivePanel(const PanelSlot& slot) { return slot ? slot->get() : nullptr; }

bool UIManager::IsExistPanel(const std::string& uiPath) const {
    auto found = panelDict.find(uiPath);
    // A recorded panel whose object was destroyed behind the manager's back counts as absent.
    return found != panelDict.end() && (!found->second || LivePanel(found->second));
}

PanelBase* UIManager::GetExistPanel(const std::string& uiPath) const {
    auto found = panelDict.find(uiPath);
    return found == panelDict.end() ? nullptr : LivePanel(found->second);
}

engine::Transform& UIManager::LayerContainer(EUILayer layer) const {
    auto found = uiLayerDict.find(layer);
    if (found == uiLayerDict.end() || !found->second)
        throw std::out_of_range("UIManager: layer " + std::to_string(static_cast<int32_t>(layer)) +
                                " has no container");
    return *found->second;
}

void UIManager::ShowPanel(PanelRequest request) {
    // Called only for its exception: an unusable layer must fail before the cache or panelDict is
    // changed.
    LayerContainer(request.layer);
    auto parked = panelCacheDict.find(request.path);
    if (parked != panelCacheDict.end()) {
        if (PanelBase* panel = parked->second.get()) {
            RestorePanel(*panel, std::move(request));
            return;
        }
        // The parked panel was destroyed elsewhere, so its stale entry is dropped and the request
        // goes on as a fresh load.
        panelCacheDict.erase(parked);
    }
    if (IsExistPanel(request.path)) throw std::invalid_argument("UIManager: " + request.path + " is already open");
    // The empty slot marks the path as loading before the load starts, which makes a second
    // request for it fail the check above. Assigning also overwrites a leftover slot whose panel
    // is gone.
    panelDict.insert_or_assign(request.path, std::nullopt);
    LoadPanelObject(std::move(request));
}

void UIManager::RestorePanel(PanelBase& panel, PanelRequest request) {
    // Its policy and arrange mode stay those it was created with.
    PresentPanel(panel, request, true);
    // Recording follows presentation, so OnData and the open callback run before this panel is
    // entered as open.
    panelDict.insert_or_assign(request.path, engine::Ref<PanelBase>(&panel));
    panelCacheDict.erase(request.path);
}

void UIManager::PresentPanel(PanelBase& panel, const PanelRequest& request, bool restoredFromCache) {
    panel.uiLayer = request.layer;
    panel.SetReturnCallBack(request.closeCallback);
    panel.SetParentAndReset(LayerContainer(request.layer));
    // The closed mark has to be lifted, because ClosePanel with isCache parks a panel that carries
    // it without calling its Close.
    if (restoredFromCache) {
        // Parking it through Close unregistered its events.
        panel.isClosed = false;
        panel.RegisterEventOnRestore();
    }
    panel.OnData(request.args.get());
    if (request.openCallback) request.openCallback(panel);
    // Hiding comes after the open callback and leaves out the request's own path, so the panel
    // being opened stays visible.
    if (request.arrange == EUIArrange::Exclusive) SetPanelsVisible(false, request.path);
}

void UIManager::LoadPanelObject(PanelRequest request) {
    // The path is copied first because the lambda below moves the request away, and the order in
    // which call arguments are evaluated is not fixed.
    std::string path = request.path;
    Res::ResManager::Instance().LoadAsset(path, Res::EResType::UI,
                                          [manager = engine::Ref<UIManager>(this), request = std::move(request)](
                                              const std::string&, std::shared_ptr<engine::Prefab> prefab) {
                                              // The manager may be gone by the time the load
                                              // finishes; the request is then dropped without
                                              // making a panel.
                                              if (manager) manager->OnPanelObjectLoaded(request, prefab);
                                          });
}

void UIManager::OnPanelObjectLoaded(PanelRequest request, const std::shared_ptr<engine::Prefab>& prefab) {
    // The copy is made without a parent; PresentPanel puts it under its layer's container.
    engine::GameObject* copy = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (!copy) {
        engine::Log::Error("No Exist Panel : " + request.path);
        // Free the path so that it can be shown again, unless something has been recorded there
        // since (a CloseAllPanel dropped the entry and another load took its place).
        auto entry = panelDict.find(request.path);
        if (entry != panelDict.end() && !entry->second) panelDict.erase(entry);
        return;
    }
    // The panel class given to ShowPanel<T> survives only in this function pointer, which attaches
    // a T to the copy.
    PanelBase& panel = request.create(*copy);
    // ClosePanel(PanelBase&) later takes the path, the choice between parking and destroying, and
    // the arrange mode from these three values.
    panel.SetUiPath(request.path);
    panel.uiDestroy = request.destroy;
    panel.uiArrange = request.arrange;
    PresentPanel(panel, request, false);
    // A Never panel leaves its panelDict slot empty: IsExistPanel stays true for the path, while
    // GetExistPanel gives null and ClosePanel finds nothing live to close.
    if (request.destroy == EUIDestroy::Never) {
        neverDict.insert_or_assign(request.path, engine::Ref<PanelBase>(&panel));
    } else {
        panelDict.insert_or_assign(request.path, engine::Ref<PanelBase>(&panel));
    }
}

void UIManager::SetPanelsVisible(bool isShow, const std::string& name) {
    // Showing and hiding run the panels' enable and disable steps, which may open or close panels.
    std::vector<engine::Ref<PanelBase>> others;
    for (const auto& [path, slot] : panelDict)
        if (path != name && LivePanel(slot)) others.push_back(*slot);
    for (const auto& other : others) {
        // The enable or disable step of a panel handled earlier in this loop may have destroyed
        // this one.
        if (!other) continue;
        if (isShow) {
            other->gameObject().SetActive(true);
            isExclusive = false;
        } else {
            // The flag changes only inside this loop, so with no other live panel it keeps its
            // value. It is set before the disable step, so a close made from that step already
            // sees it.
            isExclusive = true;
            other->gameObject().SetActive(false);
        }
    }
}

void UIManager::ClosePanel(const std::string& uiPath, bool isCache, EUIArrange arrange) {
    if (uiPath.empty()) return;
    auto entry = panelDict.find(uiPath);
    if (PanelBase* panel = entry == panelDict.end() ? nullptr : LivePanel(entry->second)) {
        if (!isCache) {
            engine::Object::Destroy(&panel->gameObject());
        } else if (!panel->isClosed) {
            // Close runs the panel's close steps and comes back here with the panel's own policy.
            panel->Close();
        } else {
            Park(uiPath, *panel);
        }
        // Erases by key and not through `entry`, because the nested ClosePanel that Close leads to
        // may have erased the entry already; a second erase by key then does nothing.
        panelDict.erase(uiPath);
    }
    // The closed panel has left panelDict by now, so it is not among those shown again. The empty
    // name leaves out no open panel.
    if (arrange == EUIArrange::Exclusive && isExclusive) SetPanelsVisible(true, "");
}

// Does not touch panelDict: the callers remove the path afterwards, and CloseAllPanel depends on
// this because it parks panels while iterating over that map.
void UIManager::Park(const std::string& uiPath, PanelBase& panel) {
    if (!uiCacheLayer) {
        engine::Log::Error("UIManager: no UICache to park " + uiPath + " in; it is destroyed instead");
        engine::Object::Destroy(&panel.gameObject());
        return;
    }
    panel.SetParentAndReset(*uiCacheLayer);
    panelCacheDict.insert_or_assign(uiPath, engine::Ref<PanelBase>(&panel));
}

void UIManager::ClosePanel(PanelBase& panel) {
    // Every policy except Close asks for caching. For a Never panel the lookup meets an empty
    // slot, so nothing is parked and at most the hidden panels are shown again.
    ClosePanel(panel.uiPath(), panel.uiDestroy != EUIDestroy::Close, panel.uiArrange);
}

void UIManager::ClosePanelOfClass(const std::type_info& type, bool isCache, EUIArrange arrange) {
    for (const auto& [path, slot] : panelDict) {
        PanelBase* panel = LivePanel(slot);
        if (panel && typeid(*panel) == type) {
            // ClosePanel takes the path by reference and erases the entry that owns `path`, so it
            // gets a copy. The loop must end right after, since its iterator may no longer be
            // valid.
            const std::string found = path;
            ClosePanel(found, isCache, arrange);
            break;
        }
    }
    // Also reached when no open panel has the class, so hidden panels can be shown again even
    // then.
    if (arrange == EUIArrange::Exclusive && isExclusive) SetPanelsVisible(true, "");
}

void UIManager::CloseAllPanel(bool isCache) {
    for (const auto& [path, slot] : panelDict) {
        PanelBase* panel = LivePanel(slot);
        if (!panel) continue;
        if (isCache) {
            Park(path, *panel);
        } else {
            engine::Object::Destroy(&panel->gameObject());
        }
    }
    panelDict.clear();
}

void UIManager::ClearCache() {
    for (const auto& [path, panel] : panelCacheDict)
        if (panel) engine::Object::Destroy(&panel->gameObject());
    // With the entries gone, the next ShowPanel of these paths loads the panel object again.
    panelCacheDict.clear();
}

}  // namespace rkFW
