#include "game/play/PlainMapScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    const auto digits = [&] {
        const size_t first = at_;
        while (at_ < json_.size() && IsDigit(json_[at_])) ++at_;
        return at_ - first;
    };
    if (at_ < json_.size() && json_[at_] == '-') ++at_;
    const size_t integerStart = at_;
    const size_t integerDigits = digits();
    if (integerDigits == 0 || (integerDigits > 1 && json_[integerStart] == '0')) return std::nullopt;
    bool isInteger = true;
    if (at_ < json_.size() && json_[at_] == '.') {
        ++at_;
        if (digits() == 0) return std::nullopt;
        isInteger = false;
    }
    if (at_ < json_.size() && (json_[at_] == 'e' || json_[at_] == 'E')) {
        ++at_;
        if (at_ < json_.size() && (json_[at_] == '+' || json_[at_] == '-')) ++at_;
        if (digits() == 0) return std::nullopt;
        isInteger = false;
    }
    const char* first = json_.data() + start;
    const char* last = json_.data() + at_;
    double value = 0;
    if (isInteger) {
        // As whole numbers, the way the general reader keeps them: "-0" is 0, not -0. Any whole
        // number of more digits than these is out of range.
        if (integerDigits > 9) return std::nullopt;
        int64_t whole = 0;
        std::from_chars(first, last, whole);
        value = static_cast<double>(whole);
    } else if (std::from_chars(first, last, value).ec != std::errc()) {
        return std::nullopt;  // beyond a double's range
    }
    if (!(std::abs(value) <= BitmapMapGrid::MaxCoordinate)) return std::nullopt;
    return static_cast<float>(value);
}
