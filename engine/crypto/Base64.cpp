#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <cstddef>
#include <limits>

namespace engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // EVP_DecodeBlock skips leading blanks and accepts padding in the middle; the checks here make
    // one spelling of each byte string the only one accepted.
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(written) - padding);
    // Unused bits of the last character must be zero ("Zh==" also spells "f").
    if (Encode(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace engine
