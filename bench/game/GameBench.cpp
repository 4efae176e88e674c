// Cost of the game headless: a frame of the largest level with the main mower running (every tuft
// live when the shot starts), printed as the multiple of real time it simulates (a frame stands
// for 1/60 s); a stretch of play with its rebuilds between shots, likewise; and the time from
// nothing to the largest level standing, ready for a shot. The frame is also measured on the same
// lawn drawn at twice and four times the resolution (4x and 16x the cells), generated through
// mapgen into data folders of the run's own, to show how a frame's cost grows with the lawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigDataInit.h"
#include "config/ConfigLoader.h"
#include "config/LevelConfigDataMgr.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "game/GameComponents.h"
#include "game/GameMain.h"
#include "game/play/LevelModel.h"
#include "game/play/MapLoader.h"
#include "mapgen/MapGen.h"
#include "support/LargestLevel.h"

namespace {

constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
// The aim of every shot: 20 degrees right, clear of the first level's bystander.
constexpr float shotPixels = 20.0f / 45.0f * 0.4f * screenWidth;
// Frames of one measured stretch of a headless run.
constexpr int runFrames = 600;
// The lawn scales the frame is measured at: each cell of the largest level's bitmap drawn as a
// scale x scale block.
constexpr int lawnScales[] = {1, 2, 4};

/// The packaged data folder for each lawn scale above 1, made by PrepareLawns.
std::map<int, std::string>& LawnDataFolders() {
    static std::map<int, std::string> folders;
    return folders;
}

/// Reads the level table and the maps as the boot scene does.
void LoadGameData() {
    std::ifstream file(engine::Paths::StreamingAssetsPath() + "/Config/LevelConfig.bytes", std::ios::binary);
    const std::vector<std::uint8_t> body{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ConfigLoader::HandleTableRead("LevelConfig", "", body);
    ConfigDataInit::InitConfigData();
    MapLoader::Instance().LoadLevelMap();
}

void Pointer(engine::PointerAction action, float x) {
    engine::InputSystem::Queue({.action = action,
                                .device = engine::PointerDevice::Mouse,
                                .position = engine::Vector2{x, screenHeight * 0.4f}});
}

/// A headless application as the executable runs it, with the renderer, physics and input awake,
/// playing the game scene at the largest level; with `shoot`, a shot under way.
class Run {
public:
    explicit Run(bool shoot = true) : app(engine::ApplicationSettings{.headless = true, .seed = 1}) {
        engine::ui::Screen::SetResolution(screenWidth, screenHeight);
        engine::RenderSystem::Install(nullptr);
        engine::Physics::SyncTransforms();
        Pointer(engine::PointerAction::Move, 0);
        engine::SceneFiles::Install();
        RegisterGameComponents();
        LoadGameData();
        engine::Prefs::SetInt("Level_Index_Key", LargestLevel());
        engine::SceneManager::LoadScene("Main");
        app.Frame();
        if (shoot) StartShot();
    }

    /// Rebuilds the level when the last shot is over, so every tuft is live again, and fires. Not
    /// inlined, so that a profile tells its frames from the measured ones.
    [[gnu::noinline]] void StartShot() {
        GameMain& driver = *GameMain::Instance();
        if (driver.phase() != GameMain::Phase::Start) driver.Abandon();
        driver.Play();
        const float x = screenWidth / 2.0f;
        Pointer(engine::PointerAction::Down, x);
        app.Frame();
        Pointer(engine::PointerAction::Move, x + shotPixels);
        app.Frame();
        Pointer(engine::PointerAction::Up, x + shotPixels);
        app.Frame();
    }

    /// One frame of play, its own function so that a profiler can be told to look at it alone.
    [[gnu::noinline]] void PlayFrame() { app.Frame(); }

    bool Running() const { return GameMain::Instance()->phase() == GameMain::Phase::Running; }

    engine::Application app;
};

void BM_FullLevelFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    engine::Paths::SetDataPath(scale == 1 ? std::string() : LawnDataFolders().at(scale));
    Run run;
    // The cells of the lawn played, so that the printed ratios can be checked against the scales.
    state.counters["cells"] = static_cast<double>(
        MapLoader::Instance().GetMapGrid(LevelConfigDataMgr::GetLevelConfig(LargestLevel())->mapRes())->grid.size());
    for (auto _ : state) {
        if (!run.Running()) {
            state.PauseTiming();
            run.StartShot();
            state.ResumeTiming();
        }
        run.PlayFrame();
    }
    engine::Paths::SetDataPath({});
}
BENCHMARK(BM_FullLevelFrame)
    ->ArgName("lawnScale")
    ->Arg(lawnScales[0])
    ->Arg(lawnScales[1])
    ->Arg(lawnScales[2])
    ->Unit(benchmark::kMicrosecond)
    // A fixed count of frames, not a minimum time: the 16x lawn's rebuild between shots (not
    // measured) takes a second, so a timed run would spend minutes rebuilding.
    ->Iterations(3000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A stretch of play as the executable runs it headless: shots, runs, returns and rebuilds.
void BM_HeadlessGameRun(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        for (int frame = 0; frame < runFrames; ++frame) {
            if (GameMain::Instance()->phase() == GameMain::Phase::Won ||
                GameMain::Instance()->phase() == GameMain::Phase::Lost) {
                run.StartShot();
            }
            run.app.Frame();
        }
    }
}
BENCHMARK(BM_HeadlessGameRun)->Unit(benchmark::kMillisecond)->MinTime(3)->Repetitions(3)->ReportAggregatesOnly(true);

// From nothing to the largest level standing, ready for the first shot: the application, the
// game's tables and maps, the game scene and its level.
void BM_StartToPlayableLevel(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<Run> run;
        run.emplace(false);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToPlayableLevel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

/// Keeps the median of every benchmark: its real time per iteration (microseconds) and counters.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double microseconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Median> medians;

    // Uncoloured, so that the ratio lines below start lines of their own.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            Median& median = medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
            median.microseconds = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1000 : 1);
            for (const auto& [name, counter] : run.counters) median.counters[name] = counter.value;
        }
    }
};

/// `bitmap` (a mapgen text bitmap) with every cell drawn as a `scale` x `scale` block; comment and
/// blank lines stay as they are.
std::string ScaledBitmap(const std::string& bitmap, int scale) {
    std::istringstream lines(bitmap);
    std::string scaled;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("//")) {
            scaled += line + "\n";
            continue;
        }
        std::string row;
        for (char cell : line) row.append(static_cast<size_t>(scale), cell);
        for (int copy = 0; copy < scale; ++copy) scaled += row + "\n";
    }
    return scaled;
}

/// Makes, under `folder`, a packaged data folder per lawn scale above 1: a copy of the build's data
/// in which the largest level's map asset is generated by mapgen from its bitmap, scaled.
bool PrepareLawns(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::string mapName;
    {
        Run run(false);  // boots as the benchmarks do, to learn which map the largest level plays
        mapName = LevelConfigDataMgr::GetLevelConfig(LargestLevel())->mapRes();
    }
    const fs::path data = engine::Paths::DataPath();
    std::ifstream source(fs::path(LAWNSHOT_SOURCE_DIR) / "assets/source/maps" / (mapName + ".txt"));
    const std::string bitmap{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    if (bitmap.empty()) return false;
    for (int scale : lawnScales) {
        if (scale == 1) continue;
        const fs::path root = folder / ("lawn" + std::to_string(scale));
        // A copy, not links: the resource store refuses a file whose real path lies elsewhere.
        fs::copy(data, root, fs::copy_options::recursive);
        const fs::path mapFolder = fs::path("Resources") / MapLoader::mapDataPath;
        const fs::path bitmapFile = folder / (mapName + "-x" + std::to_string(scale) + ".txt");
        std::ofstream(bitmapFile) << ScaledBitmap(bitmap, scale);
        if (MapGen::Generate(bitmapFile.string(), (root / mapFolder / (mapName + ".json")).string(), std::cerr) != 0)
            return false;
        LawnDataFolders()[scale] = root.string();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    // The run's store and event log go to a folder of its own.
    std::string folder = (std::filesystem::temp_directory_path() / "lawnshot-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    engine::Paths::SetPersistentDataPath(folder);
    engine::Prefs::Open(folder + "/prefs.sqlite");

    if (!PrepareLawns(folder)) {
        std::printf("game: no result (the larger lawns could not be generated)\n");
        return 1;
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);

    const auto& m = reporter.medians;
    const auto frameAt = [&](int scale) { return "BM_FullLevelFrame/lawnScale:" + std::to_string(scale); };
    if (!m.count(frameAt(1)) || !m.count(frameAt(2)) || !m.count(frameAt(4)) || !m.count("BM_HeadlessGameRun") || !m.count("BM_StartToPlayableLevel")) {
        std::printf("game: no result (a benchmark did not run)\n");
        return 1;
    }
    constexpr double realFrameMicroseconds = 1e6 / 60;
    for (int scale : lawnScales) {
        if (m.at(frameAt(scale)).counters.at("cells") != scale * scale * m.at(frameAt(1)).counters.at("cells")) {
            std::printf("game: no result (the lawn at scale %d does not have %d times the cells)\n", scale,
                        scale * scale);
            return 1;
        }
    }
    const double frame = m.at(frameAt(1)).microseconds;
    std::printf("game: headless simulation of the largest level, mower running = %.0fx real time (%.1f us a frame; "
                "goal >= 1000x)\n",
                realFrameMicroseconds / frame, frame);
    const double run = m.at("BM_HeadlessGameRun").microseconds / runFrames;
    std::printf("game: headless play with rebuilds between shots = %.0fx real time (%.1f us a frame)\n",
                realFrameMicroseconds / run, run);
    std::printf("game: frame of a 4x lawn / 1x lawn = %.2f (goal <= 4.5)\n", m.at(frameAt(2)).microseconds / frame);
    std::printf("game: frame of a 16x lawn / 1x lawn = %.2f (goal <= 18)\n", m.at(frameAt(4)).microseconds / frame);
    std::printf("game: headless start to a playable largest level = %.1f ms (goal <= 60 ms)\n",
                m.at("BM_StartToPlayableLevel").microseconds / 1000);
    return 0;
}
