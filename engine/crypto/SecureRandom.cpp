/*
 * Fills a buffer from OpenSSL's random generator and returns it as hexadecimal text, throwing when
 * the draw fails.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/crypto/internal/LowerHex.h"

namespace engine {

std::string SecureRandom::HexBytes(std::size_t count) {
    // RAND_bytes takes its length as an int, so a larger count is refused before the narrowing
    // cast.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("SecureRandom: too many bytes asked for");
    }
    std::vector<unsigned char> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("SecureRandom: the system's random source failed");
    }
    return crypto_internal::LowerHex(bytes.data(), bytes.size());
}

}  // namespace engine
