#pragma once
// The one way the game loads run-time assets (panel objects, templates, sprites, fonts, clips): by
// path inside the packaged resource store, without extension ("UI/Start/StartPanel",
// "Audio/UIButton"). Every request goes to the loader fixed at construction; neither caches, so
// callers that keep assets keep their own tables. Also offers two routines that fetch an address.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/Singleton.h"
#include "framework/res/EResType.h"
#include "framework/res/ILoader.h"

namespace engine {
class Prefab;
}  // namespace engine

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace rkFW::Res {

class ResManager : public Singleton<ResManager> {
public:
    template <class T>
    using Loaded = std::function<void(const std::string& name, std::shared_ptr<T> asset)>;
    template <class T>
    using BatchLoaded = std::function<void(const std::vector<std::string>& names, std::vector<std::shared_ptr<T>> assets)>;

    /// Installs the packaged store's loader for the life of the manager.
    ResManager();

    /// Loads a panel object (or any object template): LoadAsset<engine::Prefab>.
    void LoadAsset(const std::string& assetName, EResType resType, Loaded<engine::Prefab> callback);

    /// Starts loading the T at `assetName`; `callback` (may be empty) gets the name and the asset,
    /// or null when the store has no T there, on a later frame.
    template <class T>
    void LoadAsset(const std::string& assetName, EResType resType, Loaded<T> callback) {
        loader->Load(assetName, resType, typeid(T),
                     [callback = std::move(callback)](const std::string& name, AnyAsset asset) {
                         if (callback) callback(name, std::static_pointer_cast<T>(std::move(asset)));
                     });
    }

    /// Loads the names one after another; `assets[i]` is null where nothing of type T was found.
    template <class T>
    void LoadAssets(const std::vector<std::string>& assetNames, EResType resType, BatchLoaded<T> callback) {
        loader->Load(assetNames, resType, typeid(T),
                     [callback = std::move(callback)](const std::vector<std::string>& names,
                                                      std::vector<AnyAsset> assets) {
                         if (!callback) return;
                         std::vector<std::shared_ptr<T>> typed;
                         typed.reserve(assets.size());
                         for (AnyAsset& asset : assets) typed.push_back(std::static_pointer_cast<T>(std::move(asset)));
                         callback(names, std::move(typed));
                     });
    }

    /// The T at `assetName` now, or null.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName, EResType resType) {
        return std::static_pointer_cast<T>(loader->Load(assetName, resType, typeid(T)));
    }

    /// Loads the sprite at `fullName` into `image` when it arrives (nothing if the image has gone
    /// meanwhile; a missing sprite clears it), resized to the sprite's own size with `fixSize`.
    /// Icons are the usual case; the panel catalogue passes its own category for panel images.
    void LoadSprite(const std::string& fullName, engine::ui::Image& image, bool fixSize,
                    EResType resType = EResType::Icon);
    /// Loads the sprite at `fullName` and hands it (or null) to `callback`, if one is given.
    void LoadSprite(const std::string& fullName, Loaded<engine::ui::Sprite> callback,
                    EResType resType = EResType::Icon);

    /// A routine (to run on the routine runner) that GETs `path` and passes the body's bytes to
    /// `callback`; `ok` is false, with no bytes, when the request failed, HTTP error statuses
    /// included.
    static engine::Routine WebRequestGetBytes(std::string path,
                                              std::function<void(bool ok, std::vector<uint8_t> data)> callback);
    /// As WebRequestGetBytes, with the body as text (empty when it failed).
    static engine::Routine WebRequestGetText(std::string path, std::function<void(bool ok, std::string text)> callback);

private:
    std::unique_ptr<ILoader> loader;
};

}  // namespace rkFW::Res
