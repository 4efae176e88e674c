/*
 * Finds, loads and caches resource files, at once or on a later frame. A path is first normalised
 * and checked against the resource folder, then joined with the extensions registered for the
 * asset type; LoadFile answers from the cache or reads the file and runs the loader. Cache, asset
 * paths and pending requests live in a Store of the current engine context, while loaders are
 * shared by the process. LoadAsync queues a request when the store is attached to an application,
 * and CompleteDueRequests finishes it through the same Load.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextFile.h"
#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LoaderEntry {
    std::string extension;
    Resources::AnyLoader load;
};

struct PendingRequest {
    std::shared_ptr<ResourceRequest> request;
    int64_t requestFrame;
};

/// The loaders by asset type: registrations of the process, like the component types.
using Loaders = std::unordered_map<std::type_index, std::vector<LoaderEntry>>;

/// What one context loaded and is loading.
struct Store {
    // Keyed by asset type and file on disk, so a changed data path never serves a stale asset.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // From asset address to its path without extension. The cache beside it holds a reference to
    // each of these assets, so an address cannot be reused by another object while its entry
    // exists.
    std::unordered_map<const void*, std::string> paths;
    std::vector<PendingRequest> pending;
    /// Whether requests complete in the ResourceLoads stage of the running application; outside
    /// one there are no frames.
    bool attached = false;
};

Loaders& RegisteredLoaders();

Store& GetStore() { return EngineContext::Current().Get<Store>(); }

std::string RootFolder() { return Paths::DataPath() + "/Resources"; }

void LogRefused(std::string_view path) {
    Log::Error("Resources: refused '" + std::string(path) + "': it lies outside the resource folder");
}

/// `path` in normal form relative to the resource folder; nullopt (logged) when it is absolute or
/// climbs out with "..". The folder itself is the empty path.
std::optional<fs::path> RelativePath(std::string_view path) {
    const fs::path given{std::string(path)};
    fs::path normal = given.lexically_normal();
    // Normalising first lets harmless ".." through: "Prefabs/../Audio/click" becomes
    // "Audio/click", while "a/../../b" becomes "../b" and is refused.
    if (given.has_root_path() || (!normal.empty() && *normal.begin() == "..")) {
        LogRefused(path);
        return std::nullopt;
    }
    // "Prefabs/.." normalises to ".", which has to become empty because callers test for the
    // folder itself with empty() or has_filename().
    if (normal == ".") normal.clear();
    return normal;
}

/// True when `file` (which exists) still lies inside the resource folder once symbolic links are
/// followed.
bool ResolvesInside(const std::string& root, const std::string& file) {
    std::error_code error;
    // Both sides are made canonical, so a resource folder that is itself reached through a link
    // still matches its files. Comparing by path component also keeps a sibling apart: from
    // /data/Resources, /data/Resources2/x is "../Resources2/x".
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) return false;
    const fs::path canonicalFile = fs::canonical(file, error);
    if (error) return false;
    const fs::path inside = canonicalFile.lexically_relative(canonicalRoot);
    return !inside.empty() && *inside.begin() != "..";
}

const std::vector<LoaderEntry>* LoadersOf(const std::type_info& type, std::string_view path) {
    const Loaders& loaders = RegisteredLoaders();
    auto found = loaders.find(std::type_index(type));
    if (found != loaders.end()) return &found->second;
    Log::Error("Resources: no loader is registered for " + SimpleTypeName(type) + " assets; '" + std::string(path) +
               "' cannot be loaded");
    return nullptr;
}

/// Loads (or takes from the cache) one file, `file` being its path inside the resource folder.
std::shared_ptr<void> LoadFile(const std::type_info& type, const LoaderEntry& loader, const std::string& root,
                               const std::string& file, std::string_view requested) {
    Store& store = GetStore();
    const std::string fullPath = root + "/" + file;
    const auto key = std::make_pair(std::type_index(type), fullPath);
    // A hit skips both the link check and the disk, so a file changed after loading is not read
    // again.
    if (auto cached = store.cache.find(key); cached != store.cache.end()) return cached->second;
    if (!ResolvesInside(root, fullPath)) {
        LogRefused(requested);
        return nullptr;
    }
    TextFile::Contents contents = TextFile::Read(fullPath);
    if (!contents.bytes) {
        Log::Error("Resources: cannot read '" + file + "' (" + contents.reason + ")");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader.load(ResourceFile{file, fullPath, std::move(*contents.bytes)});
    // Failures are not cached; the next request for the file tries again and logs again.
    if (!asset) return nullptr;
    store.cache.emplace(key, asset);
    // Cuts the extension by length: "Prefabs/Mower.json" has 18 characters, less 5 gives
    // "Prefabs/Mower".
    store.paths[asset.get()] = file.substr(0, file.size() - loader.extension.size());
    return asset;
}

Loaders& RegisteredLoaders() {
    // The built-in loaders go in on first use, whoever asks, so AddLoader finds them present and
    // can replace them.
    static Loaders loaders = [] {
        Loaders built;
        built[typeid(Prefab)].push_back(
            {".json", [](const ResourceFile& file) -> std::shared_ptr<void> { return Prefab::Load(file); }});
        // This is also the order Load tries them in: with both a .json and a .txt at one path, a
        // TextAsset comes from the .json.
        for (const char* extension : {".json", ".txt", ".bytes"}) {
            built[typeid(TextAsset)].push_back(
                {extension, [](const ResourceFile& file) -> std::shared_ptr<void> { return TextAsset::Load(file); }});
        }
        return built;
    }();
    return loaders;
}

}  // namespace

void Resources::AttachToApplication() {
    Application* application = Application::Current();
    if (!application) return;
    Store& store = application->context().Get<Store>();
    // Every public load call comes through here, so the flag keeps the stage from being registered
    // more than once per application context.
    if (store.attached) return;
    store.attached = true;
    application->RegisterStage(FrameStage::ResourceLoads, &CompleteDueRequests);
}

void Resources::AddLoader(const std::type_info& type, std::initializer_list<std::string_view> extensions,
                          AnyLoader loader) {
    auto& entries = RegisteredLoaders()[std::type_index(type)];
    for (std::string_view extension : extensions) {
        auto existing = std::find_if(entries.begin(), entries.end(),
                                     [&](const LoaderEntry& entry) { return entry.extension == extension; });
        // Replacing in place keeps the extension's position, and so its priority in Load. Assets
        // already cached are not loaded again.
        if (existing != entries.end()) {
            existing->load = loader;
        } else {
            entries.push_back({std::string(extension), loader});
        }
    }
}

std::shared_ptr<void> Resources::Load(std::string_view path, const std::type_info& type) {
    AttachToApplication();
    std::optional<fs::path> relative = RelativePath(path);
    // A path without a file name, such as "" or "Prefabs/", names a folder and gives null without
    // a log line.
    if (!relative || !relative->has_filename()) return nullptr;
    const std::vector<LoaderEntry>* loaders = LoadersOf(type, path);
    if (!loaders) return nullptr;
    const std::string root = RootFolder();
    for (const LoaderEntry& loader : *loaders) {
        // The extension is appended, not substituted, so a dot in the name survives:
        // "Audio/click.v2" gives "Audio/click.v2.txt".
        const std::string file = relative->generic_string() + loader.extension;
        std::error_code error;
        if (!fs::is_regular_file(root + "/" + file, error)) continue;
        // The first extension with a file decides. If that file cannot be loaded the result is
        // null, and later extensions are not tried.
        return LoadFile(type, loader, root, file, path);
    }
    return nullptr;
}

bool Resources::FileExists(const std::string& folder, std::string_view path) {
    std::optional<fs::path> relative = RelativePath(path);
    if (!relative || !relative->has_filename()) return false;
    const fs::path wanted = fs::path(folder) / *relative;
    std::error_code error;
    for (fs::directory_iterator entry(wanted.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& file = entry->path();
        // stem() drops only the last extension, so "click.wav" matches "click" but "click.v2.wav"
        // does not.
        if (file.stem() != wanted.filename() || !file.has_extension()) continue;
        if (!fs::is_regular_file(file, error)) continue;
        if (ResolvesInside(folder, file.string())) return true;
        // The first regular file that matches settles the answer: if it leads outside, another
        // match further on is not considered.
        LogRefused(path);
        return false;
    }
    return false;
}

void Resources::CompleteDueRequests() {
    Store& store = GetStore();
    std::vector<PendingRequest> due;
    // Requests that must wait move to the front, due ones to the back, each group in request
    // order. In frame 10, requests from frames 9, 10, 9 become 10 | 9, 9, and the last two are
    // finished.
    auto firstDue =
        std::stable_partition(store.pending.begin(), store.pending.end(),
                              [](const PendingRequest& pending) { return pending.requestFrame >= Time::frameCount(); });
    std::move(firstDue, store.pending.end(), std::back_inserter(due));
    // The due requests leave the queue before any is finished, because a LoadAsync from a callback
    // appends to pending and could invalidate iterators into it.
    store.pending.erase(firstDue, store.pending.end());
    // Completion callbacks may start new requests; those wait for a later frame.
    for (PendingRequest& pending : due) {
        ResourceRequest& request = *pending.request;
        request.Finish(Load(request.path(), request.type()));
    }
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const std::type_info& type) {
    AttachToApplication();
    auto request = std::make_shared<ResourceRequest>(std::string(path), type);
    Store& store = GetStore();
    if (store.attached) {
        store.pending.push_back({request, Time::frameCount()});
    } else {
        // Without an attached application no stage would ever finish the request, so it is already
        // done when the caller receives it.
        request->Finish(Load(path, type));
    }
    return request;
}

std::vector<std::shared_ptr<void>> Resources::LoadAll(std::string_view folder, const std::type_info& type) {
    AttachToApplication();
    std::vector<std::shared_ptr<void>> assets;
    std::optional<fs::path> relative = RelativePath(folder);
    if (!relative) return assets;
    const std::vector<LoaderEntry>* loaders = LoadersOf(type, folder);
    if (!loaders) return assets;
    const std::string root = RootFolder();
    const std::string directory = relative->empty() ? root : root + "/" + relative->generic_string();
    std::error_code error;
    if (!fs::is_directory(directory, error)) return assets;
    if (!ResolvesInside(root, directory)) {
        LogRefused(folder);
        return assets;
    }
    std::vector<std::pair<std::string, const LoaderEntry*>> files;
    // The iterator does not follow links to directories by default. A link to a regular file does
    // count as one, and LoadFile checks where it leads.
    for (auto it = fs::recursive_directory_iterator(directory, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // Relative to the root, not to the folder asked for, so LoadFile builds the same cache key
        // as Load does and both share one asset.
        const std::string file = it->path().lexically_relative(root).generic_string();
        for (const LoaderEntry& loader : *loaders) {
            if (file.ends_with(loader.extension)) {
                files.emplace_back(file, &loader);
                // One entry per file, even when several registered extensions fit its ending; the
                // earliest registered wins.
                break;
            }
        }
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    // A file that fails to load is skipped, and the others are still returned.
    for (const auto& [file, loader] : files)
        if (auto asset = LoadFile(type, *loader, root, file, file)) assets.push_back(std::move(asset));
    return assets;
}

const std::string* Resources::PathOf(const void* asset) {
    const auto& paths = GetStore().paths;
    // Looks only in the current context's store; an asset loaded under another context gives null.
    auto found = paths.find(asset);
    return found == paths.end() ? nullptr : &found->second;
}

}  // namespace engine
