#include "framework/core/ColorExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/HexDigits.h"

namespace rkFW::Utility {
namespace {

int ChannelByte(float channel) {
    if (!(channel > 0)) return 0;  // also catches not-a-number
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::min(std::nearbyint(channel * 255.0f), 255.0f));
}

/// The channel (0..1) written by the two digits at `offset` of `digits`.
float Channel(const std::string& digits, size_t offset, std::string_view original) {
    const std::optional<std::uint8_t> byte = engine::HexDigits::ParseByte(digits[offset], digits[offset + 1]);
    if (!byte) {
        throw std::invalid_argument("HexToColor: \"" + std::string(original) + "\" is not a hexadecimal colour");
    }
    return static_cast<float>(*byte) / 255.0f;
}

}  // namespace

std::string ColorExtension::ColorToHex(engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                       ChannelByte(color.a));
}

engine::Color ColorExtension::HexToColor(std::string_view hex) {
    std::string digits(hex.starts_with('#') ? hex.substr(1) : hex);
    if (digits.size() < 6) digits.resize(6, 'F');
    float alpha = digits.size() == 8 ? Channel(digits, 6, hex) : 1.0f;
    return {Channel(digits, 0, hex), Channel(digits, 2, hex), Channel(digits, 4, hex), alpha};
}

}  // namespace rkFW::Utility
