/*
 * Turns a clip's channels into one offset for a given moment. ChannelsOf picks the indices aimed
 * at one path, and Sample folds those channels, in list order, into a PoseOffset that starts at
 * rest. No state is kept between calls, so the same seconds give the same pose.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// A stretch never flattens a transform completely: its scale must stay invertible.
constexpr float SmallestStretch = 0.01f;

}  // namespace

PoseOffset PoseOffset::Lerp(const PoseOffset& from, const PoseOffset& to, float t) {
    return {Vector3::Lerp(from.position, to.position, t), Quaternion::Slerp(from.rotation, to.rotation, t),
            Vector3::Lerp(from.scale, to.scale, t)};
}

std::vector<size_t> AnimationClip::ChannelsOf(std::string_view path) const {
    std::vector<size_t> indices;
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].path == path) indices.push_back(i);
    return indices;
}

PoseOffset AnimationClip::Sample(const std::vector<size_t>& channelIndices, float seconds) const {
    PoseOffset pose;
    for (size_t index : channelIndices) {
        const AnimationChannel& channel = channels[index];
        // With frequency 2 and phase 90, 0.25 seconds gives π + π/2, so the wave stands at minus
        // the amplitude.
        const float angle = 2 * Mathf::PI * channel.frequency * seconds + channel.phase * Mathf::Deg2Rad;
        const float wave = std::sin(angle) * channel.amplitude;
        switch (channel.kind) {
        case ChannelKind::Bob:
            pose.position += channel.axis * wave;
            break;
        case ChannelKind::Stretch:
            // An axis part of 1 and a wave of -1.5 would give -0.5, so 0.01 is used instead;
            // Animator::ApplyTo later divides by this scale.
            for (int i = 0; i < 3; ++i) pose.scale[i] *= std::max(1 + channel.axis[i] * wave, SmallestStretch);
            break;
        case ChannelKind::Spin:
            // Wrapping keeps the angle small however long the clip plays: 90 degrees per second at
            // 5 seconds is 450, taken as 90.
            pose.rotation =
                pose.rotation * Quaternion::AngleAxis(std::fmod(channel.amplitude * seconds, 360.0f), channel.axis);
            break;
        case ChannelKind::Sway:
            pose.rotation = pose.rotation * Quaternion::AngleAxis(wave, channel.axis);
            break;
        }
    }
    return pose;
}

}  // namespace engine
