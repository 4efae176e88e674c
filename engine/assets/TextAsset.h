#pragma once
// A packaged text or binary file (.json, .txt, .bytes) of the resource store, read whole.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/ResourceFile.h"

namespace engine {

class TextAsset {
public:
    /// Holds `content` as it was read (any bytes).
    explicit TextAsset(std::string content);

    /// The content as UTF-8 text.
    const std::string& text() const { return content_; }
    /// The same content as raw bytes.
    std::span<const std::byte> bytes() const;

    /// The resource loader for .json, .txt and .bytes files.
    static std::shared_ptr<TextAsset> Load(const ResourceFile& file);

private:
    std::string content_;
};

}  // namespace engine
