#pragma once
// A procedural motion: a named list of channels, each moving one transform (the animator's own
// or a child's, by path) with a sine or a steady turn. An animator state plays one clip.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class ChannelKind {
    /// Position offset along `axis`: amplitude × sin(phase), in units.
    Bob,
    /// Scale by 1 + axis × amplitude × sin(phase), per component.
    Stretch,
    /// Steady turn about `axis` at `amplitude` degrees per second.
    Spin,
    /// Turn about `axis` by amplitude × sin(phase), in degrees.
    Sway,
};

struct AnimationChannel {
    ChannelKind kind = ChannelKind::Bob;
    /// Child path from the animator's object ("Body/ArmL"); empty: the object itself.
    std::string path;
    Vector3 axis = Vector3::up();
    float amplitude = 0;
    /// Cycles per second of the sine channels.
    float frequency = 1;
    /// Degrees added to the sine's angle, to set channels apart.
    float phase = 0;
};

/// What a clip adds to one transform's local placement at some moment.
struct PoseOffset {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();

    /// Between `from` (t = 0) and `to` (t = 1).
    static PoseOffset Lerp(const PoseOffset& from, const PoseOffset& to, float t);
};

class AnimationClip {
public:
    std::string name;
    std::vector<AnimationChannel> channels;

    /// The indices of the channels with this target path, in order: what an animator binds to
    /// one target, so that it need not compare paths at every frame.
    std::vector<size_t> ChannelsOf(std::string_view path) const;
    /// The offset those channels (indices from ChannelsOf) give at `seconds` into the clip.
    PoseOffset Sample(const std::vector<size_t>& channelIndices, float seconds) const;
};

}  // namespace engine
