#pragma once
// The game's catalogue of panels: the description of each panel by identifier, the panel
// operations by identifier (forwarded to the UI manager), and the paths of panel images and
// icons. It installs itself as the UI manager's panel-description provider when it is created, so
// a panel's folder can be found from its resource path.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/ui/IUIMake.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/PanelOpenEventArgs.h"
#include "framework/ui/UIInfo.h"
#include "framework/ui/UIManager.h"
#include "game/screens/EIconType.h"
#include "game/screens/EUIName.h"

namespace engine::ui {
class Button;
class Image;
class Sprite;
}  // namespace engine::ui

class UIMaker : public rkFW::Singleton<UIMaker>, public rkFW::IUIMake {
public:
    using SpriteCallback = std::function<void(const std::string& path, std::shared_ptr<engine::ui::Sprite> sprite)>;

    /// Fills the catalogue, its reverse by resource path and the icon folders, and becomes the UI
    /// manager's provider (the UI manager must exist: it sits on the boot scene's "UIRoot").
    UIMaker();

    /// The identifier whose resource path is exactly `resPath`, or Undefined.
    EUIName GetUIName(const std::string& resPath) const;
    /// The catalogue entry; std::out_of_range for an identifier without one (Undefined).
    const rkFW::UIInfo& GetInfo(EUIName uiName) const;
    /// The entry of the panel whose resource path is `uiPath`; std::out_of_range outside the
    /// catalogue.
    rkFW::UIInfo GetInfo(const std::string& uiPath) override;

    /// Whether the panel is open, or still loading.
    bool IsExistPanel(EUIName uiName) const;
    /// Sets `panel` to the open panel (null while it loads or when it is not open) and returns
    /// whether there is one.
    bool TryGetExistPanel(EUIName uiName, rkFW::PanelBase*& panel) const;
    /// The button at `path` under the open panel `uiName` ("PlayBtn"), or null when the panel is
    /// not open or has no button there.
    engine::ui::Button* FindButton(EUIName uiName, const std::string& path) const;
    /// Opens the panel; T must be the entry's panel class (std::invalid_argument otherwise).
    template <class T>
    void ShowPanel(EUIName uiName, std::shared_ptr<rkFW::PanelOpenEventArgs> panelArgs = nullptr,
                   rkFW::UIManager::PanelOpenCallback panelOpenCallback = {},
                   rkFW::UIManager::PanelCloseCallback panelCloseCallBack = {}) {
        rkFW::UIManager::Instance().ShowPanel<T>(GetInfo(uiName), std::move(panelArgs), std::move(panelOpenCallback),
                                                 std::move(panelCloseCallBack));
    }
    /// Closes the panel by its path and arrange mode; with `isCache` a panel of policy Close still
    /// ends destroyed, after its close steps.
    void ClosePanel(EUIName uiName, bool isCache);
    /// Closes the first open panel of class T (stacking).
    template <class T>
    void ClosePanel(bool isCache) {
        rkFW::UIManager::Instance().ClosePanel<T>(isCache, rkFW::EUIArrange::Stack);
    }
    void CloseAllPanel(bool isCache);

    /// Loads the sprite `spriteName` from the panel's image folder (its resource path's folder +
    /// "/Images/") and passes path and sprite (null when there is none) to `callback` on a later
    /// frame.
    static void GetUIImage(EUIName uiName, const std::string& spriteName, SpriteCallback callback);
    /// As above, then sets the sprite into `image`, resized to the sprite's size with `isFix`.
    static void GetUIImage(EUIName uiName, const std::string& spriteName, engine::ui::Image& image, bool isFix);
    /// As above, for the panel whose resource path is `uiPath` (std::out_of_range outside the
    /// catalogue).
    static void GetUIImage(const std::string& uiPath, const std::string& spriteName, engine::ui::Image& image,
                           bool isFix);
    /// Loads the icon `name` from the folder of `iconType` and passes it to `callback`.
    void GetIcon(EIconType iconType, const std::string& name, SpriteCallback callback) const;
    /// Loads the icon `name` into `image`, resized to the sprite's size with `fixSize`.
    void GetIcon(EIconType iconType, const std::string& name, engine::ui::Image& image, bool fixSize) const;
    /// GetIcon of the Common folder.
    void GetCommonSprite(const std::string& spriteName, engine::ui::Image& image, bool fixSize) const;

    /// Where the sprite `spriteName` of the panel `info` lies: the panel's folder + "/Images/" +
    /// the name ("UI/Settlement/Images/title" for the lose panel's "title").
    static std::string PanelImagePath(const rkFW::UIInfo& info, const std::string& spriteName);

private:
    const std::string& IconFolder(EIconType iconType) const;

    std::map<EUIName, rkFW::UIInfo> dataDict;
    std::map<std::string, EUIName> nameDict;
    std::map<EIconType, std::string> iconDict;
};
