#pragma once
// Where the resource manager gets its assets from. Assets travel type-erased, the requested type
// given alongside, so one loader serves every asset type of the engine; ResManager's typed
// operations cast them back.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/res/EResType.h"

namespace rkFW::Res {

/// An asset of the requested type, or null.
using AnyAsset = std::shared_ptr<void>;

class ILoader {
public:
    using LoadedCallback = std::function<void(const std::string& name, AnyAsset asset)>;
    using BatchLoadedCallback = std::function<void(const std::vector<std::string>& names, std::vector<AnyAsset> assets)>;

    virtual ~ILoader() = default;

    /// Starts loading the asset of `type` at `resName`; `callback` (may be empty) then gets the
    /// name and the asset, null when there is none of that type. Never reported within this call.
    virtual void Load(const std::string& resName, EResType resType, const std::type_info& type,
                      LoadedCallback callback) = 0;
    /// Starts loading each name in turn; `callback` gets the names and one asset (or null) for
    /// each, `assets[i]` belonging to `names[i]`.
    virtual void Load(const std::vector<std::string>& resNames, EResType resType, const std::type_info& type,
                      BatchLoadedCallback callback) = 0;
    /// The asset of `type` at `resName` now, or null.
    virtual AnyAsset Load(const std::string& resName, EResType resType, const std::type_info& type) = 0;
};

}  // namespace rkFW::Res
