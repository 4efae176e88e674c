#pragma once
// Checks and repairs UTF-8 text read from table files, so every string the game holds is valid.
#include <string>
#include <string_view>

class Utf8Text {
public:
    /// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValid(std::string_view text);
    /// Replaces each maximal ill-formed subsequence of `text` with U+FFFD, the way standard
    /// decoders do; returns whether anything was replaced.
    static bool Repair(std::string& text);
};
