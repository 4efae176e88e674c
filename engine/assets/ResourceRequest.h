#pragma once
// An asynchronous load from the resource store (Resources::LoadAsync); done on a later frame, with
// the asset or null.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/AsyncOperation.h"

namespace engine {

class ResourceRequest : public AsyncOperation {
public:
    /// Made by Resources::LoadAsync for an asset of `type` at `path`.
    ResourceRequest(std::string path, const std::type_info& type);

    /// The requested path, without extension.
    const std::string& path() const { return path_; }
    /// The loaded asset once done; null before, when nothing of type T is at the path, or when T is
    /// not the requested type.
    template <class T>
    std::shared_ptr<T> asset() const {
        return *type_ == typeid(T) ? std::static_pointer_cast<T>(asset_) : nullptr;
    }
    /// The loaded asset, of the requested type, for callers that know the type only at run time.
    const std::shared_ptr<void>& anyAsset() const { return asset_; }

private:
    friend class Resources;
    const std::type_info& type() const { return *type_; }
    void Finish(std::shared_ptr<void> asset);

    std::string path_;
    const std::type_info* type_;
    std::shared_ptr<void> asset_;
};

}  // namespace engine
