#pragma once
// The packaged resource store: assets under "<data path>/Resources", addressed by their path
// inside that folder without extension ("Prefabs/Mower", "Audio/click"). Each asset type has
// loaders by file extension, registered for the whole process; loaded assets are cached and shared
// in the engine context, so an application's go with it (outside an application, tools keep theirs
// until the process ends). Paths that are absolute or lead outside the folder are refused.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/ResourceFile.h"
#include "engine/assets/ResourceRequest.h"

namespace engine {

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile& file)>;
    using AnyLoader = std::function<std::shared_ptr<void>(const ResourceFile& file)>;

    /// Lets the store load T from files with these extensions (".png"), tried in the order given;
    /// a loader returns null (after logging why) for a file it cannot use. Registering a type and
    /// extension again replaces the loader. Modules call this from their registration function;
    /// Prefab (.json) and TextAsset (.json, .txt, .bytes) are built in.
    template <class T>
    static void RegisterLoader(std::initializer_list<std::string_view> extensions, Loader<T> loader) {
        AddLoader(
            typeid(T), extensions,
            [loader = std::move(loader)](const ResourceFile& file) -> std::shared_ptr<void> { return loader(file); });
    }

    /// The asset of type T at `path` (no extension), or null when there is none or it is refused.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    /// As Load<T>, for callers that know the type only at run time (the object-tree reader).
    static std::shared_ptr<void> Load(std::string_view path, const std::type_info& type);

    /// Starts loading; the request is done on a later frame (never within the requesting frame).
    /// Without a running Application there are no frames, and it is done at once.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, typeid(T));
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const std::type_info& type);

    /// Every asset of type T in `folder` and its sub-folders ("" is the whole store), in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> assets;
        for (auto& asset : LoadAll(folder, typeid(T))) assets.push_back(std::static_pointer_cast<T>(std::move(asset)));
        return assets;
    }
    static std::vector<std::shared_ptr<void>> LoadAll(std::string_view folder, const std::type_info& type);

    /// True when `folder` holds a regular file at `path` with any extension ("Audio/click" for
    /// "Audio/click.wav") that stays inside the folder once links are followed. Paths that are
    /// absolute or climb out are refused as the store refuses them. For loaders that read another
    /// folder than the store's.
    static bool FileExists(const std::string& folder, std::string_view path);

    /// The path (no extension) a cached asset was loaded from; null for assets the store did not
    /// load. The object-tree writer uses it to write {"asset": "<path>"}.
    static const std::string* PathOf(const void* asset);

private:
    static void AddLoader(const std::type_info& type, std::initializer_list<std::string_view> extensions,
                          AnyLoader loader);
    /// Ties the store to the running application: requests complete in its ResourceLoads stage.
    static void AttachToApplication();
    /// Finishes the requests made before the current frame.
    static void CompleteDueRequests();
};

}  // namespace engine
