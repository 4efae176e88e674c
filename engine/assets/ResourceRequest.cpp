/*
 * Stores the asset before calling Complete, so asset() can already return it by then.
 */
#include "engine/assets/ResourceRequest.h"

namespace engine {

ResourceRequest::ResourceRequest(std::string path, const std::type_info& type) : path_(std::move(path)), type_(&type) {}

void ResourceRequest::Finish(std::shared_ptr<void> asset) {
    asset_ = std::move(asset);
    Complete();
}

}  // namespace engine
