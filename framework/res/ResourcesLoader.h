#pragma once
// The loader the game installs: loads from the engine's packaged resource store, asynchronous
// loads waiting on the shared routine runner. It keeps no state and no cache of its own (the
// store shares what it has loaded).
#include "framework/res/ILoader.h"

namespace rkFW::Res {

class ResourcesLoader : public ILoader {
public:
    void Load(const std::string& resName, EResType resType, const std::type_info& type,
              LoadedCallback callback) override;
    /// The loads run one after another, never side by side.
    void Load(const std::vector<std::string>& resNames, EResType resType, const std::type_info& type,
              BatchLoadedCallback callback) override;
    AnyAsset Load(const std::string& resName, EResType resType, const std::type_info& type) override;
};

}  // namespace rkFW::Res
