#pragma once
// A picture for UI images: a texture decoded from a PNG (or JPEG) file of the resource store, and
// its size in pixels, which is the size an image takes when set to its sprite's native size.
#include <memory>

#include "engine/assets/ResourceFile.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

class Sprite {
public:
    explicit Sprite(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// The whole picture in pixels: (0, 0, width, height).
    Rect rect() const;

    /// The resource loader for .png and .jpg files: null (logged) when the file is not a picture.
    static std::shared_ptr<Sprite> Load(const ResourceFile& file);

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine::ui
