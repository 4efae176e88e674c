#pragma once
// A development loader over the project's own asset files rather than the packaged store. Its
// loading body is not part of the game build: a single load only checks that the file exists
// (one frame later) and reports a null asset, a batch load does nothing and a synchronous load
// gives null. The game never installs it.
#include <string>

#include "framework/res/ILoader.h"

namespace rkFW::Res {

class EditorLoader : public ILoader {
public:
    /// `projectFolder` is the folder that asset paths are relative to.
    explicit EditorLoader(std::string projectFolder);

    /// A missing file is an error of the routine (logged by the runner) and is not reported to
    /// `callback`; an existing one is reported with a null asset.
    void Load(const std::string& resName, EResType resType, const std::type_info& type,
              LoadedCallback callback) override;
    void Load(const std::vector<std::string>& resNames, EResType resType, const std::type_info& type,
              BatchLoadedCallback callback) override;
    AnyAsset Load(const std::string& resName, EResType resType, const std::type_info& type) override;

private:
    std::string projectFolder;
    /// The last name asked for by a single load.
    std::string resName;
};

}  // namespace rkFW::Res
