#pragma once
// Colours to and from hexadecimal text ("RRGGBBAA"), as colours are written in data and tools.
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace rkFW::Utility {

class ColorExtension {
public:
    /// White with zero opacity: fades to nothing without darkening on the way.
    static constexpr engine::Color clearColor{1, 1, 1, 0};

    /// "RRGGBBAA" in uppercase, no "#"; each channel (0..1) times 255, rounded half to even.
    /// Channels outside 0..1 are clamped (and not-a-number reads as 0) so the text always has
    /// eight digits that HexToColor reads back.
    static std::string ColorToHex(engine::Color color);
    /// Reads "RRGGBB" or "RRGGBBAA" in either case, with or without one leading "#". A text shorter
    /// than six digits is padded on the right with "F"; alpha is read only from an eight-digit text
    /// and is opaque otherwise. Throws std::invalid_argument when a digit pair is not hexadecimal.
    static engine::Color HexToColor(std::string_view hex);
};

}  // namespace rkFW::Utility
