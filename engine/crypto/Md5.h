#pragma once
// MD5 digests for signatures that an outside service defines (not for security), on OpenSSL.
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    /// The MD5 digest of the bytes of `input`, each byte as two lowercase hexadecimal digits
    /// (32 characters).
    static std::string HexDigest(std::string_view input);
};

}  // namespace engine
