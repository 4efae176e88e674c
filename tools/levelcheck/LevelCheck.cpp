/*
 * Checks the map bitmaps and the level table, then has the chosen levels proved in child processes
 * and prints a row for each result. CheckedLevels has to succeed before any search starts and
 * supplies the shots of each level id. ProveInChildren forks a process per level and reads its
 * result back through a pipe as JSON; a child that fails to deliver one is simply left out. Run
 * therefore compares the number of results with the number of levels, and returns 0 only when they
 * match and every level was won.
 */
#include "levelcheck/LevelCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "mapgen/LevelRules.h"
#include "mapgen/MapBitmap.h"

namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    if (!input) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

/// The table's levels by id with their shots, or none when a rule is broken.
std::optional<std::map<int32_t, int>> CheckedLevels(const LevelCheck::Options& options, std::ostream& errors) {
    // A broken rule only clears this flag and the checks go on, so one run can report several
    // problems. A folder or table that cannot be read ends the check at once.
    bool valid = true;
    std::map<std::string, MapBitmap> maps;
    std::error_code missing;
    // With the error code given, a folder that cannot be opened yields an empty listing instead of
    // an exception; the code is looked at after the loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(options.mapsFolder, missing)) {
        if (entry.path().extension() != ".txt") continue;
        const std::string file = entry.path().string();
        std::optional<MapBitmap> bitmap = MapBitmap::Parse(ReadFile(entry.path()).value_or(""), file, errors);
        if (!bitmap || !LevelRules::CheckMap(*bitmap, file, errors)) {
            valid = false;
            continue;
        }
        // Maps are keyed by file name without extension, so "Garden.txt" is passed to CheckLevel
        // as "Garden".
        maps.emplace(entry.path().stem().string(), std::move(*bitmap));
    }
    if (missing) {
        errors << options.mapsFolder << ": cannot list the map bitmaps: " << missing.message() << "\n";
        return std::nullopt;
    }
    const std::optional<std::string> table = ReadFile(options.tablePath);
    if (!table) {
        errors << options.tablePath << ": cannot read the level table\n";
        return std::nullopt;
    }
    std::map<int32_t, int> levels;
    const std::vector<LevelRules::LevelRow> rows = LevelRules::ReadTable(*table, options.tablePath, errors);
    if (rows.empty()) valid = false;
    for (const LevelRules::LevelRow& row : rows) {
        if (!LevelRules::CheckLevel(row, options.tablePath, maps, errors)) {
            valid = false;
            continue;
        }
        // Converted only after the row has passed CheckLevel, as stoi throws on text that does not
        // start with a number.
        levels[std::stoi(row.id)] = std::stoi(row.bullet);
    }
    // The game numbers its levels 1, 2, 3, ... through the table's ids.
    int32_t expected = 1;
    // The map runs through the ids in rising order. For 1, 2, 4 the third step compares 4 with 3
    // and has already raised the counter, hence the 1 taken off in the message. A level dropped
    // above for a broken rule can show up here as a gap too.
    for (const auto& [id, shots] : levels) {
        if (id != expected++) {
            errors << options.tablePath << ": level ids must run from 1 without a gap; " << expected - 1
                   << " is missing\n";
            valid = false;
            break;
        }
    }
    if (!valid) return std::nullopt;
    return levels;
}

// Shares are fractions and are printed as percentages, each followed by its margin over the
// target: a share of 0.85 against 0.8 gives 85.0% and +5.0%.
std::string FormatRow(const LevelSearch::Result& result) {
    std::string aims;
    for (float yaw : result.yaws) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%+.1f", aims.empty() ? "" : " ", static_cast<double>(yaw));
        aims += text;
    }
    char row[160];
    std::snprintf(row, sizeof row, "%5d  %5d  %6.1f%%  %+6.1f%%  %6.1f%%  %+6.1f%%  %-4s  ", result.level, result.shots,
                  100.0 * result.share, 100.0 * (result.share - result.target), 100.0 * result.fullShare,
                  100.0 * (result.fullShare - result.target), result.won ? "won" : "LOST");
    return row + aims;
}

/// Proves `levels` in up to `jobs` child processes at once, each reporting its result as JSON.
std::vector<LevelSearch::Result> ProveInChildren(const std::map<int32_t, int>& levels, const LevelCheck::Options& options) {
    struct Child {
        pid_t pid;
        FILE* output;
    };
    std::vector<LevelSearch::Result> results;
    std::vector<Child> running;
    // The pipe is read to its end before waiting for the child. A child with more output than the
    // pipe holds blocks until someone reads, so waiting first could hang both.
    const auto collect = [&](const Child& child) {
        std::string text;
        char buffer[4096];
        while (const size_t read = std::fread(buffer, 1, sizeof buffer, child.output)) text.append(buffer, read);
        std::fclose(child.output);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // Parsing without exceptions turns empty or cut-off output into a discarded value, and
        // that level adds no result.
        if (const nlohmann::json json = nlohmann::json::parse(text, nullptr, false); !json.is_discarded())
            results.push_back(LevelSearch::FromJson(json));
    };
    for (const auto& [level, shots] : levels) {
        // Makes room by waiting for the oldest child, even when a younger one has finished
        // already.
        if (static_cast<int>(running.size()) >= options.jobs) {
            collect(running.front());
            running.erase(running.begin());
        }
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) break;
        // Output still buffered at the fork would be copied into the child and could be written
        // twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            LevelSearch::Settings search = options.search;
            // Each level needs a folder of its own, because LevelTrial::Play empties it before
            // every trial while other children are at work.
            search.dataFolder = (fs::path(options.workFolder) / ("level" + std::to_string(level))).string();
            const std::string json = LevelSearch::ToJson(LevelSearch::Prove(level, shots, search)).dump();
            const bool written = write(pipeEnds[1], json.data(), json.size()) == static_cast<ssize_t>(json.size());
            // Leaves without running the exit handlers and flushing the stream buffers inherited
            // from the parent.
            _exit(written ? 0 : 1);
        }
        // The parent must give up its copy of the writing end, or reading would never meet the end
        // of the output.
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            break;
        }
        running.push_back({pid, fdopen(pipeEnds[0], "r")});
    }
    // Also reached when a pipe or a fork failed, so the children already started are still read
    // and waited for.
    for (const Child& child : running) collect(child);
    return results;
}
}  // namespace

int LevelCheck::Run(const Options& options, std::ostream& out, std::ostream& errors) {
    std::optional<std::map<int32_t, int>> levels = CheckedLevels(options, errors);
    if (!levels) return 1;
    if (!options.levels.empty()) {
        // Being a map, this proves a level asked for twice only once.
        std::map<int32_t, int> chosen;
        for (int32_t level : options.levels) {
            if (!levels->contains(level)) {
                errors << "levelcheck: the table has no level " << level << "\n";
                return 1;
            }
            chosen[level] = levels->at(level);
        }
        levels = std::move(chosen);
    }
    std::vector<LevelSearch::Result> results = ProveInChildren(*levels, options);
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.level < b.level; });

    out << "level  shots    won at  margin  all shots  margin  end   aims (degrees)\n";
    bool allWon = results.size() == levels->size();
    for (const LevelSearch::Result& result : results) {
        out << FormatRow(result) << "\n";
        allWon = allWon && result.won;
        if (!result.won) errors << "levelcheck: level " << result.level << " was not won at its highest target\n";
        if (result.won && !options.emitFolder.empty()) {
            fs::create_directories(options.emitFolder);
            std::ofstream(fs::path(options.emitFolder) / ("Level" + std::to_string(result.level) + ".json"))
                << result.script.dump(1) << "\n";
        }
    }
    if (results.size() != levels->size()) errors << "levelcheck: a level's search ended without a result\n";
    return allWon ? 0 : 1;
}
