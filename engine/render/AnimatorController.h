#pragma once
// The states an animator can switch between, each a procedural clip: an asset of the resource
// store, read from a JSON file (under Resources/Animations/ by convention):
//   { "states": [ { "name": "act1", "channels": [
//       { "type": "bob", "path": "Body", "axis": [0, 1, 0], "amplitude": 0.1, "frequency": 2 } ] } ] }
// Channel types are "bob", "stretch", "spin" and "sway"; "path" (default: the animator's own
// object), "axis" (default up), "amplitude" (0), "frequency" (1) and "phase" (0) may be left out.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceFile.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    /// Most states a controller keeps, and most channels a state keeps; the rest are left out with
    /// an error line. The game's controllers have a few of each; every playing animator samples
    /// its state's channels each frame, and a state's name is checked against those before it.
    static constexpr size_t MaxStates = 256;
    static constexpr size_t MaxChannels = 256;

    std::vector<AnimationClip> states;

    /// The state of that name, or null.
    const AnimationClip* FindState(std::string_view name) const;

    /// Reads a controller document. Whatever is malformed (the document, a state, a channel) is
    /// logged with `source` and left out; the rest is kept.
    static AnimatorController Parse(std::string_view text, const std::string& source);
    /// The resource store's loader for controller files (registered by RegisterRenderComponents).
    static std::shared_ptr<AnimatorController> Load(const ResourceFile& file);
};

}  // namespace engine
