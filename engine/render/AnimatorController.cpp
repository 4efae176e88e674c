/*
 * Builds a controller from JSON text, keeping what can be read. Parse walks the states and hands
 * each channel to ReadChannel, which uses ReadAxis and ReadNumber for the optional fields.
 * Failures travel up as false or an empty optional, and the function that knows the context logs
 * them through Complain. A bad field costs its channel, a bad channel list costs its state, and an
 * unreadable document gives a controller without states.
 */
#include "engine/render/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Names match exactly, capitals included: "Bob" is an unknown type.
const std::map<std::string, ChannelKind, std::less<>> ChannelKinds = {
    {"bob", ChannelKind::Bob},
    {"stretch", ChannelKind::Stretch},
    {"spin", ChannelKind::Spin},
    {"sway", ChannelKind::Sway},
};

void Complain(const std::string& source, const std::string& problem) {
    Log::Error("Bad animation data in " + source + ": " + problem);
}

/// Reads an optional number field; false when present but not a number.
bool ReadNumber(const Json& object, const char* key, float& value) {
    // An absent key counts as success and leaves the caller's default in place.
    if (!object.contains(key)) return true;
    if (!object[key].is_number()) return false;
    value = object[key].get<float>();
    return true;
}

// The axis is taken as written, without normalizing: [0, 2, 0] with amplitude 0.1 makes a bob
// reach 0.2 units. On failure some components may already be overwritten, so the caller must
// discard the channel.
bool ReadAxis(const Json& object, Vector3& axis) {
    if (!object.contains("axis")) return true;
    const Json& list = object["axis"];
    if (!list.is_array() || list.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!list[static_cast<size_t>(i)].is_number()) return false;
        axis[i] = list[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

std::optional<AnimationChannel> ReadChannel(const Json& object, const std::string& state, const std::string& source) {
    const std::string where = "a channel of state '" + state + "'";
    // The order of the tests matters: the key must exist before a const object is indexed, and the
    // value must be text before it is read as a string, or the library would throw.
    if (!object.is_object() || !object.contains("type") || !object["type"].is_string()) {
        Complain(source, where + " has no type");
        return std::nullopt;
    }
    const auto kind = ChannelKinds.find(object["type"].get<std::string>());
    if (kind == ChannelKinds.end()) {
        Complain(source, where + " has the unknown type '" + object["type"].get<std::string>() + "'");
        return std::nullopt;
    }
    AnimationChannel channel;
    channel.kind = kind->second;
    if (object.contains("path")) {
        if (!object["path"].is_string()) {
            Complain(source, where + " has a path that is not text");
            return std::nullopt;
        }
        channel.path = object["path"].get<std::string>();
    }
    if (!ReadAxis(object, channel.axis)) {
        Complain(source, where + " has an axis that is not three numbers");
        return std::nullopt;
    }
    // Each key is paired with the address of its field, so a number read lands directly in the
    // channel and a missing one keeps the default.
    for (auto [key, field] : {std::pair{"amplitude", &channel.amplitude}, std::pair{"frequency", &channel.frequency},
                              std::pair{"phase", &channel.phase}})
        if (!ReadNumber(object, key, *field)) {
            Complain(source, where + " has a non-numeric " + key);
            return std::nullopt;
        }
    return channel;
}

}  // namespace

const AnimationClip* AnimatorController::FindState(std::string_view name) const {
    for (const AnimationClip& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

AnimatorController AnimatorController::Parse(std::string_view text, const std::string& source) {
    AnimatorController controller;
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Complain(source, "not JSON");
        return controller;
    }
    if (!document.is_object() || !document.contains("states") || !document["states"].is_array()) {
        Complain(source, "no list of states");
        return controller;
    }
    for (const Json& entry : document["states"]) {
        // The limit counts states kept, not entries read, so skipped entries use up none of it.
        // Once it is reached, the next entry ends the loop, whatever it holds.
        if (controller.states.size() == MaxStates) {
            Complain(source, "more than " + std::to_string(MaxStates) + " states are listed; the rest are left out");
            break;
        }
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Complain(source, "a state has no name");
            continue;
        }
        AnimationClip state;
        state.name = entry["name"].get<std::string>();
        // The first state of a name wins. Only kept states are compared, so one dropped for a bad
        // channel list does not block a later entry of the same name.
        if (controller.FindState(state.name)) {
            Complain(source, "the state '" + state.name + "' is listed twice");
            continue;
        }
        // A missing list is accepted: the state is kept without channels and plays as rest.
        if (entry.contains("channels") && !entry["channels"].is_array()) {
            Complain(source, "the channels of state '" + state.name + "' are not a list");
            continue;
        }
        // Read in place: a copy of the list would recurse as deep as the data nests.
        const auto channels = entry.find("channels");
        if (channels != entry.end()) {
            for (const Json& channel : *channels) {
                if (state.channels.size() == MaxChannels) {
                    Complain(source, "state '" + state.name + "' lists more than " + std::to_string(MaxChannels) +
                                         " channels; the rest are left out");
                    break;
                }
                // A rejected channel is left out alone; its state is kept even if none of its
                // channels could be read.
                if (auto read = ReadChannel(channel, state.name, source)) state.channels.push_back(std::move(*read));
            }
        }
        controller.states.push_back(std::move(state));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const ResourceFile& file) {
    return std::make_shared<AnimatorController>(Parse(file.bytes, file.path));
}

}  // namespace engine
