/*
 * Turns one raw level row into checked values. The constructor passes the shot, door and blank
 * columns through Read functions that replace or leave out unusable input and log a warning with
 * the level id and column, so a damaged row still yields a level. GetBlankList later merges the
 * stored groups into one list.
 */
#include "config/LevelConfigData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/ConfigConvert.h"
#include "config/TextTrim.h"
#include "engine/core/Log.h"

namespace {

constexpr int32_t fewestShots = 1;

void WarnColumn(int32_t id, std::string_view column, std::string_view problem) {
    engine::Log::Warning("LevelConfig: level " + std::to_string(id) + ", column " + std::string(column) + ": " +
                         std::string(problem));
}

int32_t ReadBullet(const LevelConfigItem& item) {
    if (item.Bullet >= fewestShots) return item.Bullet;
    WarnColumn(item.Id, "Bullet",
               std::to_string(item.Bullet) + " shots cannot be played; the level gets " + std::to_string(fewestShots));
    return fewestShots;
}

// Only the upper bound is checked; smaller values, negative ones included, pass unchanged. The
// warning counts lines, one fewer than the type.
int32_t ReadDoorType(const LevelConfigItem& item) {
    if (item.DoorType <= LevelConfigData::MaxDoorType) return item.DoorType;
    WarnColumn(item.Id, "DoorType",
               std::to_string(item.DoorType) + " is more than the largest, " +
                   std::to_string(LevelConfigData::MaxDoorType) + "; the door gets " +
                   std::to_string(LevelConfigData::MaxDoorType - 1) + " lines");
    return LevelConfigData::MaxDoorType;
}

float ReadDoorWidth(const LevelConfigItem& item) {
    // This test must come before the comparison: NaN fails every `<=` and would be treated as too
    // wide, while negative infinity would pass as a valid width.
    if (!std::isfinite(item.DoorWidth)) {
        WarnColumn(item.Id, "DoorWidth", "the width is not a finite number; the gate keeps the size the scene gives it");
        return 0;
    }
    if (item.DoorWidth <= LevelConfigData::MaxDoorWidth) return item.DoorWidth;
    WarnColumn(item.Id, "DoorWidth",
               fmt::format("{:g} is more than the widest, {:g}; the door gets that width", item.DoorWidth,
                           LevelConfigData::MaxDoorWidth));
    return LevelConfigData::MaxDoorWidth;
}

// A damaged cell can be long; a warning quotes the start of its text and names only the first
// few rejected pieces.
constexpr size_t quotedLength = 40;
constexpr size_t listedPieces = 5;

std::string Quoted(std::string_view text) {
    // Text of exactly 40 characters is quoted whole; from 41 on, the first 40 are followed by
    // "...".
    if (text.size() <= quotedLength) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, quotedLength)) + "...\"";
}

// The sorted cell indices of one bracketed group; each piece that is none is appended to `rejected`.
std::vector<int32_t> ReadGroup(const std::vector<std::string>& pieces, std::vector<std::string>& rejected) {
    std::vector<int32_t> group;
    // "[]" splits into one empty piece: a group without cells, not a malformed one.
    if (pieces.size() == 1 && TextTrim::Trim(pieces.front()).empty()) return group;
    for (const std::string& piece : pieces) {
        int32_t cell = 0;
        // Negative numbers parse but are no cell index, so they are rejected along with malformed
        // text.
        if (ConfigConvert::TryConvertToInt(piece, cell) && cell >= 0) {
            group.push_back(cell);
        } else {
            rejected.push_back(piece);
        }
    }
    std::sort(group.begin(), group.end());
    return group;
}

std::vector<std::vector<int32_t>> ReadBlank(const LevelConfigItem& item) {
    std::vector<std::vector<int32_t>> groups;
    std::vector<std::string> rejected;
    for (const std::vector<std::string>& pieces : ConfigConvert::ConvertToMultiDimensionalArray(item.Blank))
        groups.push_back(ReadGroup(pieces, rejected));
    if (!rejected.empty()) {
        std::string listed;
        // With 7 rejected pieces, five are quoted and ", ... (7 in all)" follows.
        for (size_t i = 0; i < rejected.size() && i < listedPieces; ++i) listed += (i ? ", " : "") + Quoted(rejected[i]);
        if (rejected.size() > listedPieces) listed += ", ... (" + std::to_string(rejected.size()) + " in all)";
        WarnColumn(item.Id, "Blank", "not a cell index (a whole number, 0 or more), left out: " + listed);
    }
    // Catches text such as "1|2" without brackets, which would otherwise vanish silently. A blank
    // cell is valid and gives no warning.
    if (groups.empty() && !TextTrim::Trim(item.Blank).empty()) {
        WarnColumn(item.Id, "Blank", Quoted(item.Blank) + " holds no [...] group; no cell is left without grass");
    }
    return groups;
}

}  // namespace

LevelConfigData::LevelConfigData(const LevelConfigItem& item)
    : id_(item.Id),
      mapRes_(item.MapRes),
      bullet_(ReadBullet(item)),
      doorType_(ReadDoorType(item)),
      doorWitdh_(ReadDoorWidth(item)),
      blankList_(ReadBlank(item)) {}

// Groups may share cells, so the result is made free of duplicates: {1, 3} and {3, 5} give 1, 3,
// 5. The stored groups stay unchanged.
std::vector<int32_t> LevelConfigData::GetBlankList() const {
    std::vector<int32_t> cells;
    for (const std::vector<int32_t>& group : blankList_) cells.insert(cells.end(), group.begin(), group.end());
    // std::unique removes only neighbouring duplicates, and groups sorted one by one are not
    // sorted once joined.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}
