// Feeds arbitrary bytes to the animator controller reader (Resources/Animations/*.json) and samples
// every clip it accepts. Beyond "no crash, no sanitizer report" it checks that no two states share
// a name, which the animator's look-up by name relies on.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/AnimatorController.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::AnimatorController controller = engine::AnimatorController::Parse(text, "Animations/Fuzz.json");
    std::set<std::string> names;
    for (const engine::AnimationClip& state : controller.states) {
        if (!names.insert(state.name).second) __builtin_trap();
        for (const engine::AnimationChannel& channel : state.channels) state.Sample(state.ChannelsOf(channel.path), 1.25f);
    }
    return 0;
}
