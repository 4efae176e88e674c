#pragma once
// Hexadecimal digit pairs as data, addresses and tools write them: colours ("#3366CC"), percent
// escapes in addresses ("%20"). Either case is read.
#include <cstdint>
#include <optional>

namespace engine {

class HexDigits {
public:
    /// The byte written by the digits `high` and `low` ('7', 'f' gives 0x7F), or nullopt when either
    /// is not one of 0-9, a-f, A-F.
    static std::optional<std::uint8_t> ParseByte(char high, char low);
};

}  // namespace engine
