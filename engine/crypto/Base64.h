#pragma once
// Base64 text (the standard alphabet with "=" padding, no line breaks), on OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    /// `bytes` as Base64 text.
    static std::string Encode(std::string_view bytes);
    /// The bytes written by `text`, or nullopt when it is not Base64: a length that is not a
    /// multiple of 4, a character outside the alphabet, padding anywhere but at the end, or
    /// unused bits that are not zero: each byte string has one spelling.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
