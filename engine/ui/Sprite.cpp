/*
 * Decodes an image file's bytes into a four-channel texture and wraps it as a sprite. The sprite
 * shares ownership of the texture, which must not be null because rect reads its size.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

Sprite::Sprite(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

Rect Sprite::rect() const {
    return {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

std::shared_ptr<Sprite> Sprite::Load(const ResourceFile& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, so the pixel
    // count times 4 is the exact byte size.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.bytes.data()),
                                             static_cast<int>(file.bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        Log::Error("Sprite '" + file.path + "' is not a picture: " + stbi_failure_reason());
        return nullptr;
    }
    // The pixels are copied because stb_image's buffer has to be released with stbi_image_free,
    // which a vector would not do.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::memcpy(pixels.data(), decoded, pixels.size());
    stbi_image_free(decoded);
    return std::make_shared<Sprite>(std::make_shared<Texture2D>(width, height, std::move(pixels)));
}

}  // namespace engine::ui
