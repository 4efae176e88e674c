#include "game/play/PlainMapScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The decimal of `digitsValue` with `fractionDigits` of its at most 15 digits after the point and
/// no exponent, exactly as std::from_chars reads it: the digits as a whole number and the power of
/// ten are both exact in a double, and one division of exact operands rounds correctly, as
/// from_chars does. The generator writes every coordinate so ("-6.5", "0.0"); the division costs a
/// tenth of from_chars.
double ShortDecimal(uint64_t digitsValue, size_t fractionDigits, bool negative) {
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(digitsValue) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace

std::optional<BitmapMapGrid> PlainMapScanner::Scan() {
    BitmapMapGrid map;
    bool hasHash = false, hasGrid = false, hasWall = false;
    if (!Skip('{')) return std::nullopt;
    for (int member = 0; member < 3; ++member) {
        if (member > 0 && !Skip(',')) return std::nullopt;
        const std::optional<std::string_view> key = Text();
        if (!key || !Skip(':')) return std::nullopt;
        if (*key == "BitMapHash" && !hasHash) {
            const std::optional<std::string_view> hash = Text();
            if (!hash) return std::nullopt;
            map.BitMapHash = *hash;
            hasHash = true;
        } else if (*key == "grid" && !hasGrid) {
            if (!Positions(map.grid)) return std::nullopt;
            hasGrid = true;
        } else if (*key == "wall" && !hasWall) {
            if (!Positions(map.wall)) return std::nullopt;
            hasWall = true;
        } else {
            return std::nullopt;
        }
    }
    if (!Skip('}')) return std::nullopt;
    SkipSpace();
    if (at_ != json_.size()) return std::nullopt;
    return map;
}

void PlainMapScanner::SkipSpace() {
    while (at_ < json_.size() && (json_[at_] == ' ' || json_[at_] == '\n' || json_[at_] == '\r' || json_[at_] == '\t'))
        ++at_;
}

bool PlainMapScanner::Skip(char expected) {
    SkipSpace();
    if (at_ >= json_.size() || json_[at_] != expected) return false;
    ++at_;
    return true;
}

std::optional<std::string_view> PlainMapScanner::Text() {
    if (!Skip('"')) return std::nullopt;
    const size_t start = at_;
    for (; at_ < json_.size(); ++at_) {
        const char c = json_[at_];
        if (c == '"') return json_.substr(start, at_++ - start);
        // An escape, a control character or a byte beyond ASCII (which must be checked as UTF-8).
        if (c == '\\' || c < 0x20 || c > 0x7e) return std::nullopt;
    }
    return std::nullopt;
}

bool PlainMapScanner::Positions(std::vector<engine::Vector3>& positions) {
    if (!Skip('[')) return false;
    if (Skip(']')) return true;
    do {
        if (positions.size() == BitmapMapGrid::MaxPositions || !Skip('[')) return false;
        engine::Vector3 position;
        for (float* axis : {&position.x, &position.y, &position.z}) {
            if (axis != &position.x && !Skip(',')) return false;
            const std::optional<float> coordinate = Coordinate();
            if (!coordinate) return false;
            *axis = *coordinate;
        }
        if (!Skip(']')) return false;
        positions.push_back(position);
    } while (Skip(','));
    return Skip(']');
}

std::optional<float> PlainMapScanner::Coordinate() {
    SkipSpace();
    // JSON's number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    const size_t start = at_;
    // The integer and fraction digits as one whole number, read while they are checked; it is used
    // only when there are few enough digits for it to be exact.
    uint64_t digitsValue = 0;
    const auto digits = [&](bool significant) {
        const size_t first = at_;
        for (; at_ < json_.size() && IsDigit(json_[at_]); ++at_)
            if (significant) digitsValue = digitsValue * 10 + static_cast<uint64_t>(json_[at_] - '0');
        return at_ - first;
    };
    const bool negative = at_ < json_.size() && json_[at_] == '-';
    if (negative) ++at_;
    const size_t integerStart = at_;
    const size_t integerDigits = digits(true);
    if (integerDigits == 0 || (integerDigits > 1 && json_[integerStart] == '0')) return std::nullopt;
    size_t fractionDigits = 0;
    if (at_ < json_.size() && json_[at_] == '.') {
        ++at_;
        fractionDigits = digits(true);
        if (fractionDigits == 0) return std::nullopt;
    }
    bool hasExponent = false;
    if (at_ < json_.size() && (json_[at_] == 'e' || json_[at_] == 'E')) {
        ++at_;
        if (at_ < json_.size() && (json_[at_] == '+' || json_[at_] == '-')) ++at_;
        if (digits(false) == 0) return std::nullopt;
        hasExponent = true;
    }
    double value = 0;
    if (fractionDigits == 0 && !hasExponent) {
        // As whole numbers, the way the general reader keeps them: "-0" is 0, not -0. Any whole
        // number of more digits than these is out of range.
        if (integerDigits > 9) return std::nullopt;
        const auto whole = static_cast<int64_t>(digitsValue);
        value = static_cast<double>(negative ? -whole : whole);
    } else if (!hasExponent && integerDigits + fractionDigits <= 15) {
        value = ShortDecimal(digitsValue, fractionDigits, negative);
    } else if (std::from_chars(json_.data() + start, json_.data() + at_, value).ec != std::errc()) {
        return std::nullopt;  // beyond a double's range
    }
    if (!(std::abs(value) <= BitmapMapGrid::MaxCoordinate)) return std::nullopt;
    return static_cast<float>(value);
}
