/*
 * Turns panel identifiers, resource paths and icon types into the entries and paths that the UI
 * manager and the resource manager take. The constructor fills three tables, which the other
 * methods only read. Calls by path are first turned back into an identifier, so they reach the
 * same entry as calls by identifier. A missing entry ends in std::out_of_range, not in a default.
 */
#include "game/screens/UIMaker.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/res/ResManager.h"

using rkFW::EUIArrange;
using rkFW::EUIDestroy;
using rkFW::EUILayer;
using rkFW::UIInfo;

UIMaker::UIMaker() {
    dataDict.emplace(EUIName::Load,
                     UIInfo(EUILayer::Top, EUIDestroy::Close, EUIArrange::Stack, "LoadPanel", "UI/Load/LoadPanel"));
    dataDict.emplace(EUIName::Start, UIInfo(EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack, "StartPanel",
                                            "UI/Start/StartPanel"));
    dataDict.emplace(EUIName::Level, UIInfo(EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack, "LevelPanel",
                                            "UI/Level/LevelPanel"));
    dataDict.emplace(EUIName::Win,
                     UIInfo(EUILayer::Up, EUIDestroy::Close, EUIArrange::Stack, "WinPanel", "UI/Settlement/WinPanel"));
    dataDict.emplace(EUIName::Lose, UIInfo(EUILayer::Up, EUIDestroy::Close, EUIArrange::Stack, "LosePanel",
                                           "UI/Settlement/LosePanel"));
    // The reverse table is derived from the entries above, so a new panel needs only its own
    // emplace, placed before this loop. Resource paths must differ: emplace keeps the first
    // identifier for a path and ignores a later one.
    for (const auto& [uiName, info] : dataDict) nameDict.emplace(info.uiResPath, uiName);
    iconDict.emplace(EIconType::Common, "Icons/Common/");
    // Installed last, when the tables are complete, so the manager cannot ask a half-filled
    // catalogue.
    rkFW::UIManager::Instance().uimaker = this;
}

// The whole path has to match: "UI/Start/StartPanel" gives Start, while "StartPanel" alone gives
// Undefined.
EUIName UIMaker::GetUIName(const std::string& resPath) const {
    auto found = nameDict.find(resPath);
    return found == nameDict.end() ? EUIName::Undefined : found->second;
}

const UIInfo& UIMaker::GetInfo(EUIName uiName) const {
    auto found = dataDict.find(uiName);
    if (found == dataDict.end())
        throw std::out_of_range("UIMaker: no panel " + std::to_string(static_cast<int32_t>(uiName)));
    return found->second;
}

// An unknown path becomes Undefined, which has no entry, so the inner GetInfo throws. The result
// is a copy, unlike the reference returned for an identifier.
UIInfo UIMaker::GetInfo(const std::string& uiPath) { return GetInfo(GetUIName(uiPath)); }

bool UIMaker::IsExistPanel(EUIName uiName) const {
    return rkFW::UIManager::Instance().IsExistPanel(GetInfo(uiName).uiResPath);
}

bool UIMaker::TryGetExistPanel(EUIName uiName, rkFW::PanelBase*& panel) const {
    // The caller's pointer is overwritten on a miss too, so no earlier panel is left in it.
    panel = rkFW::UIManager::Instance().GetExistPanel(GetInfo(uiName).uiResPath);
    return panel != nullptr;
}

// A closed panel, a missing node and a node without a button all give null. An identifier outside
// the catalogue still throws, through GetInfo.
engine::ui::Button* UIMaker::FindButton(EUIName uiName, const std::string& path) const {
    rkFW::PanelBase* panel = nullptr;
    if (!TryGetExistPanel(uiName, panel)) return nullptr;
    engine::Transform* node = panel->FindNode(path);
    return node ? node->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

void UIMaker::ClosePanel(EUIName uiName, bool isCache) {
    const UIInfo& info = GetInfo(uiName);
    rkFW::UIManager::Instance().ClosePanel(info.uiResPath, isCache, info.uiArrange);
}

void UIMaker::CloseAllPanel(bool isCache) { rkFW::UIManager::Instance().CloseAllPanel(isCache); }

// The last part of the resource path is cut off and the image folder put in its place: for
// "UI/Start/StartPanel" and "bg" the last slash is at 8, which leaves "UI/Start" and gives
// "UI/Start/Images/bg". A path without a slash is taken whole as the folder. The win and lose
// panels share "UI/Settlement" and therefore one image folder.
std::string UIMaker::PanelImagePath(const UIInfo& info, const std::string& spriteName) {
    const std::string& path = info.uiResPath;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? path : path.substr(0, slash);
    return folder + "/Images/" + spriteName;
}

void UIMaker::GetUIImage(EUIName uiName, const std::string& spriteName, SpriteCallback callback) {
    rkFW::Res::ResManager::Instance().LoadSprite(PanelImagePath(Instance().GetInfo(uiName), spriteName),
                                                 std::move(callback), rkFW::Res::EResType::UIImage);
}

void UIMaker::GetUIImage(EUIName uiName, const std::string& spriteName, engine::ui::Image& image, bool isFix) {
    // Passing the path on selects the string overload, which looks the entry up again; this works
    // because each catalogue path leads back to its own identifier.
    GetUIImage(Instance().GetInfo(uiName).uiResPath, spriteName, image, isFix);
}

void UIMaker::GetUIImage(const std::string& uiPath, const std::string& spriteName, engine::ui::Image& image,
                         bool isFix) {
    rkFW::Res::ResManager::Instance().LoadSprite(PanelImagePath(Instance().GetInfo(uiPath), spriteName), image, isFix,
                                                 rkFW::Res::EResType::UIImage);
}

// Callers append the icon name directly, so each folder in the table must end with a slash:
// "Icons/Common/" and "coin" give "Icons/Common/coin". The reference points into the table and
// stays valid as long as the entry does.
const std::string& UIMaker::IconFolder(EIconType iconType) const {
    auto found = iconDict.find(iconType);
    if (found == iconDict.end())
        throw std::out_of_range("UIMaker: no icon folder " + std::to_string(static_cast<int32_t>(iconType)));
    return found->second;
}

void UIMaker::GetIcon(EIconType iconType, const std::string& name, SpriteCallback callback) const {
    rkFW::Res::ResManager::Instance().LoadSprite(IconFolder(iconType) + name, std::move(callback));
}

void UIMaker::GetIcon(EIconType iconType, const std::string& name, engine::ui::Image& image, bool fixSize) const {
    // Icons leave the resource type at LoadSprite's default, while panel images ask for UIImage.
    rkFW::Res::ResManager::Instance().LoadSprite(IconFolder(iconType) + name, image, fixSize);
}

void UIMaker::GetCommonSprite(const std::string& spriteName, engine::ui::Image& image, bool fixSize) const {
    GetIcon(EIconType::Common, spriteName, image, fixSize);
}

