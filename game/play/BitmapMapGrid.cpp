#include "game/play/BitmapMapGrid.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "game/play/PlainMapScanner.h"

namespace {

using Json = nlohmann::json;

/// One of the lists "grid" and "wall" as the document gives it.
struct PositionList {
    bool seen = false;
    bool isList = false;
    /// Entries the list holds, good or bad.
    size_t size = 0;
    /// Index of the first entry that is not three numbers in range.
    std::optional<size_t> firstBad;
    std::vector<engine::Vector3> positions;
};

/// Reads a map asset that is not in the generator's plain form (PlainMapScanner reads those) as
/// the parser goes, without building the document: a map holds tens of thousands of numbers, and
/// a tree of them cost most of reading it. What it keeps is what the document's checks need, with
/// the last of a repeated key winning, as in a tree.
class MapReader : public nlohmann::json_sax<Json> {
public:
    bool isObject = false;
    std::optional<std::string> hash;
    PositionList grid, wall;

    bool null() override { return Begin(Kind::Other); }
    bool boolean(bool) override { return Begin(Kind::Other); }
    bool number_integer(number_integer_t value) override { return Begin(Kind::Number, static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Begin(Kind::Number, static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Begin(Kind::Number, value); }
    bool string(string_t& value) override {
        Begin(Kind::Other);
        if (depth_ == 1 && member_ == Member::Hash) hash = value;
        return true;
    }
    bool binary(binary_t&) override { return Begin(Kind::Other); }
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        if (depth_ == 1) {
            member_ = name == "BitMapHash" ? Member::Hash
                      : name == "grid"     ? Member::Grid
                      : name == "wall"     ? Member::Wall
                                           : Member::Other;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    enum class Member { Other, Hash, Grid, Wall };
    enum class Kind { Other, Number, Array, Object };

    PositionList* list() {
        return member_ == Member::Grid ? &grid : member_ == Member::Wall ? &wall : nullptr;
    }

    /// A value begins at the current depth: a scalar, or a list or object about to open.
    bool Begin(Kind kind, double number = 0) {
        if (depth_ == 0) {
            isObject = kind == Kind::Object;
            return true;
        }
        PositionList* current = list();
        if (depth_ == 1) {
            // A text given for the hash is kept by string(), after this.
            if (member_ == Member::Hash) hash.reset();
            if (current) {
                *current = PositionList{};
                current->seen = true;
                current->isList = kind == Kind::Array;
            }
            return true;
        }
        if (!current || !current->isList) return true;
        if (depth_ == 2) {
            entryAxes_ = 0;
            ++current->size;
            if (kind != Kind::Array) MarkBad(*current);
        } else if (depth_ == 3) {
            const bool good =
                kind == Kind::Number && entryAxes_ < 3 && std::abs(number) <= BitmapMapGrid::MaxCoordinate;
            if (good) entry_[entryAxes_] = static_cast<float>(number);
            if (!good) MarkBad(*current);
            ++entryAxes_;
        }
        return true;
    }

    /// The entry being read, the last of the list so far, is not a position.
    void MarkBad(PositionList& current) {
        if (!current.firstBad) current.firstBad = current.size - 1;
    }

    bool Open(Kind kind) {
        Begin(kind);
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        PositionList* current = list();
        // The end of an entry of a list: three good numbers make a position.
        if (depth_ == 2 && current && current->isList) {
            if (entryAxes_ != 3) MarkBad(*current);
            if (!current->firstBad) current->positions.push_back(entry_);
        }
        return true;
    }

    int depth_ = 0;
    Member member_ = Member::Other;
    int entryAxes_ = 0;
    engine::Vector3 entry_;
};

std::optional<BitmapMapGrid> Reject(std::string_view assetName, const std::string& problem) {
    engine::Log::Error("BitmapMapGrid: bad map asset '" + std::string(assetName) + "': " + problem);
    return std::nullopt;
}

/// Why list `key` is not a map's list of positions; empty when it is one.
std::string ProblemOf(const PositionList& list, const std::string& key) {
    if (!list.seen || !list.isList) return "\"" + key + "\" is missing or not a list";
    if (list.size > BitmapMapGrid::MaxPositions) {
        return "\"" + key + "\" lists " + std::to_string(list.size) + " positions, more than the " +
               std::to_string(BitmapMapGrid::MaxPositions) + " a map may have";
    }
    if (list.firstBad) {
        return key + "[" + std::to_string(*list.firstBad) + "] is not a list of three numbers from -" +
               std::to_string(static_cast<int>(BitmapMapGrid::MaxCoordinate)) + " to " +
               std::to_string(static_cast<int>(BitmapMapGrid::MaxCoordinate));
    }
    return {};
}

}  // namespace

std::optional<BitmapMapGrid> BitmapMapGrid::Parse(std::string_view json, std::string_view assetName) {
    if (std::optional<BitmapMapGrid> plain = PlainMapScanner(json).Scan()) return plain;
    MapReader reader;
    if (!Json::sax_parse(json, &reader)) return Reject(assetName, "it is not JSON");
    if (!reader.isObject) return Reject(assetName, "it is not a JSON object");
    if (!reader.hash) return Reject(assetName, "\"BitMapHash\" is missing or not a text");
    for (const auto& [list, key] : {std::pair{&reader.grid, "grid"}, std::pair{&reader.wall, "wall"}}) {
        const std::string problem = ProblemOf(*list, key);
        if (!problem.empty()) return Reject(assetName, problem);
    }
    return BitmapMapGrid{.BitMapHash = std::move(*reader.hash),
                         .grid = std::move(reader.grid.positions),
                         .wall = std::move(reader.wall.positions)};
}

std::shared_ptr<BitmapMapGrid> BitmapMapGrid::Load(const engine::ResourceFile& file) {
    std::optional<BitmapMapGrid> map = Parse(file.bytes, file.path);
    return map ? std::make_shared<BitmapMapGrid>(std::move(*map)) : nullptr;
}
