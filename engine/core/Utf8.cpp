#include "engine/core/Utf8.h"

#include <cstddef>
#include <utility>

namespace engine {
namespace {

struct Sequence {
    size_t length;  // bytes taken from the text
    bool valid;     // false: those bytes are one maximal ill-formed subsequence
    char32_t code;  // the code point, when valid
};

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Reads the sequence starting at `start` after the well-formed byte table of the Unicode standard
// (chapter 3, table 3-7): the lead byte fixes the length and the range of the second byte, which
// is what rules out overlong forms, surrogates and values past U+10FFFF.
Sequence ReadSequence(std::string_view text, size_t start) {
    const auto lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x80) return {1, true, lead};
    size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {1, false, 0};
    }
    char32_t code = lead & (0x7F >> length);
    size_t taken = 1;
    while (taken < length && start + taken < text.size()) {
        const auto next = static_cast<unsigned char>(text[start + taken]);
        const bool fits = taken == 1 ? InRange(next, secondLow, secondHigh) : InRange(next, 0x80, 0xBF);
        if (!fits) break;
        code = (code << 6) | (next & 0x3F);
        ++taken;
    }
    return {taken, taken == length, code};
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        const Sequence sequence = ReadSequence(text, position);
        if (!sequence.valid) return false;
        position += sequence.length;
    }
    return true;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        const Sequence sequence = ReadSequence(text, position);
        decoded.push_back(sequence.valid ? sequence.code : replacementCharacter);
        position += sequence.length;
    }
    return decoded;
}

bool Utf8::Repair(std::string& text) {
    if (IsValid(text)) return false;
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string repaired;
    repaired.reserve(text.size() + replacement.size());
    for (size_t position = 0; position < text.size();) {
        const Sequence sequence = ReadSequence(text, position);
        if (sequence.valid) {
            repaired.append(text, position, sequence.length);
        } else {
            repaired.append(replacement);
        }
        position += sequence.length;
    }
    text = std::move(repaired);
    return true;
}

}  // namespace engine
