// Feeds arbitrary bytes to the config-service envelope's decoding: Base64, then AES-128-CBC with
// PKCS7, then the inner JSON. Beyond "no crash, no sanitizer report" it checks that Base64 accepts
// only the one spelling of each byte string, and that whatever decrypts encrypts back to the input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/crypto/Base64.h"
#include "framework/sdk/AdConfigHelper.h"
#include "framework/sdk/JsonText.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kIv = "1234567890123456";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> bytes = engine::Base64::Decode(text)) {
        Require(engine::Base64::Encode(*bytes) == text);
    }
    if (const std::optional<std::string> plain = rkFW::SDK::AdConfigHelper::DecodeAES(text, kKey, kIv)) {
        Require(rkFW::SDK::AdConfigHelper::EncodeAES(*plain, kKey, kIv) == text);
        (void)rkFW::SDK::JsonText::Parse(*plain);
    }
    return 0;
}
