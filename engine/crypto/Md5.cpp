/*
 * Hashes a byte string with one OpenSSL call and returns the raw digest as text through LowerHex,
 * throwing std::runtime_error when OpenSSL reports a failure.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/crypto/internal/LowerHex.h"

namespace engine {

std::string Md5::HexDigest(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("Md5: OpenSSL could not compute the digest");
    }
    return crypto_internal::LowerHex(digest, length);
}

}  // namespace engine
