/*
 * Keeps a file's bytes in one string; the byte view shares that storage, so it must not outlive
 * the asset.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string content) : content_(std::move(content)) {}

std::span<const std::byte> TextAsset::bytes() const {
    return std::as_bytes(std::span(content_.data(), content_.size()));
}

std::shared_ptr<TextAsset> TextAsset::Load(const ResourceFile& file) { return std::make_shared<TextAsset>(file.bytes); }

}  // namespace engine
