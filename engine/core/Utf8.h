#pragma once
// UTF-8 as the whole program reads it. Well-formed means the byte table of the Unicode standard:
// no overlong forms, no surrogates, nothing past U+10FFFF. Each maximal ill-formed subsequence
// (the longest start of a sequence that could still have become well-formed, or else one byte)
// reads as one U+FFFD, the practice the standard recommends and web browsers follow, so a cut-off
// character costs one replacement and the character after it survives.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t replacementCharacter = 0xFFFD;

    /// True when `text` is well-formed UTF-8.
    static bool IsValid(std::string_view text);
    /// The code points of `text`, each maximal ill-formed subsequence read as U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// Replaces each maximal ill-formed subsequence of `text` with the UTF-8 bytes of U+FFFD;
    /// returns whether anything was replaced.
    static bool Repair(std::string& text);
};

}  // namespace engine
