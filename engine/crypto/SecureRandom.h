#pragma once
// Random bytes from the system's cryptographic source (OpenSSL), for identifiers that must not
// repeat between installations; never the game's seeded random draws.
#include <cstddef>
#include <string>

namespace engine {

class SecureRandom {
public:
    /// `count` random bytes written as 2 × `count` lowercase hexadecimal digits.
    static std::string HexBytes(std::size_t count);
};

}  // namespace engine
