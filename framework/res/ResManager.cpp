/*
 * Holds the untemplated part of the resource manager. The template and sprite overloads all end in
 * the typed LoadAsset, which passes the request to the loader made in the constructor. The two web
 * routines use neither that loader nor any other member, and report through their callbacks once
 * the request has finished.
 */
#include "framework/res/ResManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/res/ResourcesLoader.h"

namespace rkFW::Res {

ResManager::ResManager() : loader(std::make_unique<ResourcesLoader>()) {}

void ResManager::LoadAsset(const std::string& assetName, EResType resType, Loaded<engine::Prefab> callback) {
    LoadAsset<engine::Prefab>(assetName, resType, std::move(callback));
}

void ResManager::LoadSprite(const std::string& fullName, engine::ui::Image& image, bool fixSize, EResType resType) {
    // The image is held by Ref because the sprite arrives on a later frame, when the image may
    // already have been destroyed.
    LoadSprite(
        fullName,
        [target = engine::Ref<engine::ui::Image>(&image), fixSize](
                             const std::string&, std::shared_ptr<engine::ui::Sprite> sprite) {
        if (!target) return;
        target->sprite = std::move(sprite);
            // The resize has to follow the assignment, as the native size is that of the sprite
            // now set.
            if (fixSize) target->SetNativeSize();
        },
        resType);
}

void ResManager::LoadSprite(const std::string& fullName, Loaded<engine::ui::Sprite> callback, EResType resType) {
    LoadAsset<engine::ui::Sprite>(fullName, resType, std::move(callback));
}

// Both parameters are taken by value: they live in the coroutine's frame, so the caller's own
// strings and functions may go away while the request is running.
engine::Routine ResManager::WebRequestGetBytes(std::string path,
                                               std::function<void(bool ok, std::vector<uint8_t> data)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(path));
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    if (!callback) co_return;
    if (!request->error().empty()) {
        callback(false, {});
        co_return;
    }
    // The span only views bytes it does not own, so they are copied into a vector that the
    // callback can keep after the request is released.
    std::span<const uint8_t> data = request->data();
    callback(true, std::vector<uint8_t>(data.begin(), data.end()));
}

engine::Routine ResManager::WebRequestGetText(std::string path, std::function<void(bool ok, std::string text)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(path));
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    if (!callback) co_return;
    const bool ok = request->error().empty();
    callback(ok, ok ? request->text() : std::string());
}

}  // namespace rkFW::Res
