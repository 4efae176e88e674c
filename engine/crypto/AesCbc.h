#pragma once
// AES-128 in CBC mode with PKCS7 padding, on OpenSSL: the cipher an outside config service asks
// its requests to be wrapped in.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesCbc {
public:
    using Block = std::array<std::uint8_t, 16>;

    /// `plain` encrypted with `key` and `iv`, padded to whole blocks.
    static std::string Encrypt(std::string_view plain, const Block& key, const Block& iv);
    /// The plain bytes of `cipher`, or nullopt when it is not whole blocks or its padding is wrong
    /// (a wrong key or IV usually shows there).
    static std::optional<std::string> Decrypt(std::string_view cipher, const Block& key, const Block& iv);

    /// The bytes of `text` fitted into one block: cut after 16 bytes, or filled with zero bytes.
    static Block FitToBlock(std::string_view text);
};

}  // namespace engine
