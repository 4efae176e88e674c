/*
 * Reads the level table into rows of plain text and checks maps and rows against the limits below.
 * ReadTable only locates the columns, and the fields stay text until CheckLevel converts them, so
 * a bad number is reported with its level and line. CheckMap looks at a lawn alone, while
 * CheckLevel looks at a row together with the map it names. Both checks carry on after most
 * problems, so one run reports as many as it can.
 */
#include "mapgen/LevelRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "config/ConfigConvert.h"
#include "tablegen/Csv.h"

namespace {
// The widest and longest lawn the fixed camera shows whole on a 9:16 screen (and, with the wider
// view the camera takes there, on a 9:20 one): the bitmap of the first levels.
constexpr size_t widestMap = 22;
// With the near row at z = -15, a lawn of 33 rows ends at z = 17.
constexpr size_t longestMap = 33;
// The mower starts at (0, -16) and cuts with a radius of 1.2: no wall may stand this close to the
// middle of the near row.
constexpr float startClearance = 1.5f;
// Shots a level may give.
constexpr int fewestShots = 1;
constexpr int mostShots = 4;
// The largest DoorType the game plays as drawn.
constexpr int largestDoorType = 13;
// The scene's split door stands across this row; its posts stand half a cell beyond its passage.
constexpr float doorRowZ = 2;
constexpr float doorPostMargin = 1.5f;
// A blank group of this many cells gets a bystander at its middle.
constexpr size_t bystanderCells = 3;
// Measured from the middle of the bystander's group, not from its nearest cell.
constexpr float bystanderWallClearance = 2;
constexpr float nearestBystanderZ = -12;

// from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text: "3"
// gives 3, while "+3", "3 ", "3x" and an empty field give nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// stof throws on text without a number and on a value out of range, which the catch turns into
// nullopt. It also stops quietly at trailing text and accepts "inf" and "nan", hence the checks on
// the used length and on finiteness.
std::optional<float> Number(const std::string& text) {
    try {
        size_t used = 0;
        const float value = std::stof(text, &used);
        if (used == text.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Distance on the ground: the height in element 1 is left out.
float Distance(MapBitmap::Position a, MapBitmap::Position b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }
}  // namespace

std::vector<LevelRules::LevelRow> LevelRules::ReadTable(std::string_view text, std::string_view file,
                                                        std::ostream& errors) {
    std::vector<CsvRow> rows;
    try {
        rows = Csv::Parse(text);
    } catch (const std::runtime_error& error) {
        errors << file << ": " << error.what() << "\n";
        return {};
    }
    if (rows.empty()) {
        errors << file << ": the level table is empty\n";
        return {};
    }
    const std::vector<std::string>& header = rows.front().fields;
    const auto column = [&](std::string_view name) -> std::optional<size_t> {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) return std::nullopt;
        return static_cast<size_t>(found - header.begin());
    };
    // The order here is the index that field(k) takes below: 0 is Id, 5 is DoorWidth. Change both
    // together.
    const std::optional<size_t> columns[] = {column("Id"),     column("MapRes"),   column("Blank"),
                                             column("Bullet"), column("DoorType"), column("DoorWidth")};
    if (std::any_of(std::begin(columns), std::end(columns), [](const auto& c) { return !c; })) {
        errors << file << ":" << rows.front().line
               << ": the header needs the columns Id, MapRes, Blank, Bullet, DoorType and DoorWidth\n";
        return {};
    }
    std::vector<LevelRow> levels;
    // The header, the type row and the key row come first.
    for (size_t i = 3; i < rows.size(); ++i) {
        const std::vector<std::string>& fields = rows[i].fields;
        // A row shorter than the header gives empty text for the fields it lacks, which CheckLevel
        // then refuses as no number or no map.
        const auto field = [&](size_t k) { return *columns[k] < fields.size() ? fields[*columns[k]] : std::string(); };
        levels.push_back({.line = rows[i].line,
                          .id = field(0),
                          .mapRes = field(1),
                          .blank = field(2),
                          .bullet = field(3),
                          .doorType = field(4),
                          .doorWidth = field(5)});
    }
    return levels;
}

bool LevelRules::CheckMap(const MapBitmap& map, std::string_view file, std::ostream& errors) {
    bool valid = true;
    if (map.Width() > widestMap || map.Height() > longestMap) {
        errors << file << ": the lawn is " << map.Width() << " x " << map.Height() << " cells; the camera shows at most "
               << widestMap << " x " << longestMap << "\n";
        valid = false;
    }
    for (const MapBitmap::Position& wall : map.Walls()) {
        // On a lawn of odd width this refuses walls at x = -1, 0 and 1 in the near row and in the
        // one behind it, since a wall at x = 1, z = -14 is 1.41 away. A wall at x = 2 passes.
        if (Distance(wall, {0, 0, MapBitmap::nearRowZ}) < startClearance) {
            errors << file << ":" << map.LineAt(wall[2]) << ": a wall at x = " << wall[0]
                   << " blocks the mower's start in the middle of the near row\n";
            valid = false;
        }
    }
    return valid;
}

bool LevelRules::CheckLevel(const LevelRow& row, std::string_view tableFile,
                            const std::map<std::string, MapBitmap>& maps, std::ostream& errors) {
    const std::string where = std::string(tableFile) + ":" + std::to_string(row.line) + ": level " + row.id + ": ";
    bool valid = true;
    // Records the problem without leaving CheckLevel, so code after a call still runs and must
    // cope with the bad value itself.
    const auto fail = [&](const std::string& reason) {
        errors << where << reason << "\n";
        valid = false;
    };
    const std::optional<int> bullet = WholeNumber(row.bullet);
    if (!bullet || *bullet < fewestShots || *bullet > mostShots)
        fail("Bullet '" + row.bullet + "': a level gives " + std::to_string(fewestShots) + " to " +
             std::to_string(mostShots) + " shots");
    const std::optional<int> doorType = WholeNumber(row.doorType);
    if (!doorType || *doorType < 0 || *doorType > largestDoorType)
        fail("DoorType '" + row.doorType + "': expected 0 (no door) to " + std::to_string(largestDoorType));
    const std::optional<float> doorWidth = Number(row.doorWidth);
    if (!doorWidth || *doorWidth < 0) fail("DoorWidth '" + row.doorWidth + "': expected a number of 0 or more");

    const auto map = maps.find(row.mapRes);
    // Everything below needs the map's cells, so this is the one problem that ends the check
    // early.
    if (map == maps.end()) {
        fail("MapRes '" + row.mapRes + "' names no map bitmap");
        return false;
    }
    const std::vector<MapBitmap::Position> grass = map->second.Grass();
    const std::vector<MapBitmap::Position> walls = map->second.Walls();
    // An unreadable DoorType counts as no door here, but a number above the largest still counts
    // as one, so the door's place is checked as well.
    const bool hasDoor = doorType && *doorType > 0;
    if (hasDoor && doorWidth) {
        // Half the passage plus the room for a post: a DoorWidth of 4 gives a reach of 3.5, so a
        // wall at x = 3 is refused and one at x = 4 passes. The exact comparison with doorRowZ
        // holds because row positions are whole numbers.
        const float reach = *doorWidth / 2 + doorPostMargin;
        for (const MapBitmap::Position& wall : walls)
            if (wall[2] == doorRowZ && std::abs(wall[0]) < reach)
                fail("a wall of map " + row.mapRes + " (line " + std::to_string(map->second.LineAt(doorRowZ)) +
                     ") stands in the split door's way at x = " + std::to_string(wall[0]));
    }

    int bystanders = 0;
    for (const std::vector<int32_t>& group : ConfigConvert::ConvertToMultiDimensionalIntArray(row.blank)) {
        bool inside = true;
        for (int32_t cell : group) {
            if (cell < 0 || static_cast<size_t>(cell) >= grass.size()) {
                fail("blank cell " + std::to_string(cell) + " is outside the " + std::to_string(grass.size()) +
                     " grass cells of map " + row.mapRes);
                // Guards the indexing into grass further down: a group with a cell outside the map
                // is skipped there and does not count as a bystander.
                inside = false;
            } else if (hasDoor && std::abs(grass[static_cast<size_t>(cell)][2] - doorRowZ) <= 1) {
                fail("blank cell " + std::to_string(cell) + " lies beside the split door's row");
            }
        }
        // Smaller groups are plain bare patches, for which the cell checks above are enough.
        if (!inside || group.size() < bystanderCells) continue;
        ++bystanders;
        // Works on a sorted copy, so the table may list a group's cells in any order. A cell
        // listed twice still breaks the run, as 5, 5, 6 does not rise by one at each step.
        std::vector<int32_t> cells = group;
        std::sort(cells.begin(), cells.end());
        const MapBitmap::Position first = grass[static_cast<size_t>(cells.front())];
        const MapBitmap::Position last = grass[static_cast<size_t>(cells.back())];
        const std::string name = "bystander group [" + std::to_string(cells.front()) + ".." + std::to_string(cells.back()) + "]";
        bool inLine = true;
        for (size_t i = 1; i < cells.size(); ++i)
            if (cells[i] != cells[i - 1] + 1 || grass[static_cast<size_t>(cells[i])][2] != first[2]) inLine = false;
        // Consecutive indexes alone do not prove neighbours, because only grass is numbered and
        // the count passes over walls and bare ground. Grass at x = -1, 0 and 2 has consecutive
        // indexes, but its ends are 3 apart where three neighbouring cells give 2.
        if (!inLine || Distance(first, last) != static_cast<float>(cells.size() - 1)) {
            fail(name + " is not a run of neighbouring cells on one row");
            continue;
        }
        const MapBitmap::Position middle{(first[0] + last[0]) / 2, 0, first[2]};
        // Rows z = -15, -14 and -13 are too near; z = -12 is the first allowed.
        if (middle[2] < nearestBystanderZ) fail(name + " stands at the mower's start");
        for (const MapBitmap::Position& wall : walls) {
            // For cells at x = 2, 3 and 4 the middle is 3. A wall on the same row at x = 5 is
            // exactly 2 away and passes, while one a row further at x = 4 is 1.41 away and fails.
            // The break keeps it to one message a group.
            if (Distance(wall, middle) < bystanderWallClearance) {
                fail(name + " stands against a wall");
                break;
            }
        }
    }
    // The level is lost once every bystander is hit, which with none is at the first shot.
    if (bystanders == 0) fail("no blank group of " + std::to_string(bystanderCells) + " cells: the level has no bystander");
    return valid;
}
