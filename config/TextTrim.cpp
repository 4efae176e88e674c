/*
 * Trims by narrowing the view, so the result points into the caller's text.
 */
#include "config/TextTrim.h"

std::string_view TextTrim::Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}
