/*
 * Encrypts and decrypts whole strings in memory through OpenSSL's EVP interface. Encrypt and
 * Decrypt share Run, which makes a fresh context for each call, so no state is kept between calls.
 * Input that cannot be processed comes back from Run as nullopt, which Encrypt turns into an
 * exception and Decrypt hands on.
 */
#include "engine/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

/// Runs the whole of `input` through the cipher; nullopt when OpenSSL refuses it (bad padding on
/// decryption).
std::optional<std::string> Run(std::string_view input, const AesCbc::Block& key, const AesCbc::Block& iv,
                               bool encrypt) {
    // EVP_CipherUpdate takes its length as an int, so longer input is turned away before the cast.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 32)) return std::nullopt;
    const Context context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("AesCbc: OpenSSL could not make a cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AesCbc: OpenSSL could not start AES-128-CBC");
    }
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // Writes behind what Update produced; when decrypting, this is where wrong padding is noticed.
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + last));
    return output;
}

}  // namespace

std::string AesCbc::Encrypt(std::string_view plain, const Block& key, const Block& iv) {
    std::optional<std::string> cipher = Run(plain, key, iv, true);
    if (!cipher) throw std::length_error("AesCbc: the text is too long to encrypt");
    return *cipher;
}

std::optional<std::string> AesCbc::Decrypt(std::string_view cipher, const Block& key, const Block& iv) {
    // Padding adds at least one byte, so even empty text encrypts to a full block.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return Run(cipher, key, iv, false);
}

AesCbc::Block AesCbc::FitToBlock(std::string_view text) {
    Block block{};
    std::copy_n(text.begin(), std::min(text.size(), block.size()), block.begin());
    return block;
}

}  // namespace engine
