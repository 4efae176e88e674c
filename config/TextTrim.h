#pragma once
// White-space trimming shared by the number converters and the id lookups of the level table.
#include <string_view>

class TextTrim {
public:
    /// True for the white space around numbers and ids: tab to carriage return, and space.
    static bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    /// `text` without white space at either end.
    static std::string_view Trim(std::string_view text);
};
