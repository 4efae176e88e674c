// Frame rate of the real game scene in a window: the largest shipped level, its whole lawn standing,
// the player holding an aim (the aim line showing) under the level's panel, at 540 x 960. Each frame
// is the game's own (one simulation step, the 3D pass, the UI, shown) and ends with glFinish, so
// the GPU's work counts. The yardstick is a plain OpenGL program in the same run drawing the same
// draw list (PlainGlProgram); the two are measured in alternating blocks of frames and the medians
// compared, with the processor time of the main thread per frame of each side.
// Needs a display (bench/render/run starts Xvfb when there is none).
#include <epoxy/gl.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/GameLaunch.h"
#include "game/GameMain.h"
#include "game/play/LevelModel.h"
#include "game/screens/StartPanel.h"
#include "game/screens/UIMaker.h"
#include "support/BackBufferPicture.h"
#include "support/LargestLevel.h"
#include "support/PlainGlProgram.h"

namespace {

constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
constexpr double step = 1.0 / 60.0;
// Frames of one measured block, blocks of each side (alternating, so that the load of the machine
// at any moment weighs on both alike), frames before the first block.
constexpr int blockFrames = 10;
constexpr int blocks = 60;
constexpr int warmUpFrames = 60;
// Where the player holds the aim: pressed in the middle of the lawn, dragged 20 degrees right.
constexpr float pressX = screenWidth / 2.0f;
constexpr float pressY = screenHeight * 0.4f;
constexpr float aimPixels = 20.0f / 45.0f * 0.4f * screenWidth;

void Pointer(engine::PointerAction action, float x) {
    engine::InputSystem::Queue(
        {.action = action, .device = engine::PointerDevice::Mouse, .position = engine::Vector2{x, pressY}});
}

/// The game as the executable runs it in a window, in a data folder of its own, brought to the
/// largest level with the aim held.
class AimingScene {
public:
    explicit AimingScene(engine::Window& window) : folder_(MakeFolder()) {
        engine::Paths::SetPersistentDataPath(folder_);
        engine::Prefs::Open(folder_ + "/prefs.sqlite");
        app_.emplace(engine::ApplicationSettings{.headless = false, .seed = 1});
        renderer_ = &GameLaunch::Install(&window, screenWidth, screenHeight);
        engine::InputSystem::SetScreenSize(screenWidth, screenHeight);
        Pointer(engine::PointerAction::Move, pressX);
        if (!GameLaunch::Begin({})) return;
        // The boot scene reads the tables and the maps a few frames before the game scene starts.
        if (!FrameUntil([] { return LevelConfigDataMgr::Count() > 0; })) return;
        level_ = LargestLevel();
        LevelModel::StartAt(level_);
        rkFW::PanelBase* start = nullptr;
        if (!FrameUntil([&] { return UIMaker::Instance().TryGetExistPanel(EUIName::Start, start); })) return;
        // The play button's own handler, as the player's tap runs it: the start screen closes.
        static_cast<StartPanel*>(start)->OnBtnPlay();
        Frames(30);  // the in-level panel opens
        Pointer(engine::PointerAction::Down, pressX);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            Pointer(engine::PointerAction::Move, pressX + aimPixels * static_cast<float>(i) / 6);
            Frame();
        }
        ready_ = GameMain::Instance()->phase() == GameMain::Phase::Aiming;
    }

    ~AimingScene() {
        app_.reset();
        engine::Prefs::Close();
        engine::Paths::SetPersistentDataPath("");
        std::filesystem::remove_all(folder_);
    }

    /// True when the level stands with the aim held.
    bool ready() const { return ready_; }
    int32_t level() const { return level_; }
    const engine::RenderSystem& renderer() const { return *renderer_; }

    /// One frame of the game up to its picture, not yet shown.
    void Draw() { app_->Frame(step); }
    /// Shows the frame and waits until the GPU has finished it.
    void Show() {
        renderer_->Present();
        glFinish();
    }
    void Frame() {
        Draw();
        Show();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

private:
    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "render-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }

    bool FrameUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) Frame();
        return done();
    }

    std::string folder_;
    std::optional<engine::Application> app_;
    engine::RenderSystem* renderer_ = nullptr;
    int32_t level_ = 0;
    bool ready_ = false;
};

/// Seconds of processor time the calling thread has used.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct BlockRate {
    double framesPerSecond;
    /// Processor time of the main thread per frame, milliseconds: the side's own work plus what the
    /// driver does on the calling thread, without the rasteriser's threads or waiting for them.
    double mainThreadMilliseconds;
};

/// Rates of `frames` calls of `frame`.
BlockRate Measure(const std::function<void()>& frame, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ThreadSeconds();
    for (int i = 0; i < frames; ++i) frame();
    const double cpu = ThreadSeconds() - startCpu;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return {.framesPerSecond = frames / seconds.count(), .mainThreadMilliseconds = 1000 * cpu / frames};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::WindowError error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Open({.width = screenWidth, .height = screenHeight, .resizable = false, .vsync = false}, error);
    if (!window) {
        std::printf("render: no window (%s)\n", error.text.c_str());
        return 1;
    }
    std::optional<AimingScene> scene(std::in_place, *window);
    if (!scene->ready()) {
        std::printf("render: the game never reached the aim on the largest level\n");
        return 1;
    }
    scene->Frames(warmUpFrames);
    scene->Draw();
    const BackBufferPicture enginePicture = BackBufferPicture::Read(screenWidth, screenHeight);
    scene->Show();
    const engine::DrawList& list = scene->renderer().lastDrawList();
    PlainGlProgram plain(PlainFrame::Of(list), screenWidth, screenHeight);
    if (!plain.error().empty()) {
        std::printf("render: the plain GL program failed: %s\n", plain.error().c_str());
        return 1;
    }
    plain.Draw();
    const BackBufferPicture plainPicture = BackBufferPicture::Read(screenWidth, screenHeight);
    plain.Show();
    plain.Draw();
    plain.Show();

    std::vector<double> engineRates, plainRates, engineCpu, plainCpu;
    for (int block = 0; block < blocks; ++block) {
        const BlockRate engine = Measure([&] { scene->Frame(); }, blockFrames);
        const BlockRate plainBlock = Measure(
            [&] {
                plain.Draw();
                plain.Show();
            },
            blockFrames);
        engineRates.push_back(engine.framesPerSecond);
        engineCpu.push_back(engine.mainThreadMilliseconds);
        plainRates.push_back(plainBlock.framesPerSecond);
        plainCpu.push_back(plainBlock.mainThreadMilliseconds);
    }
    size_t instances = 0;
    for (const auto& kind : list.meshes) instances += kind.size();
    std::printf("render: level %d: %zu mesh instances (%d sent to the GPU in the last frame), %zu blended vertices, "
                "%zu 2D batches (%d vertices sent in the last frame); the plain program's picture differs from the "
                "game's in %.2f%% of pixels\n",
                scene->level(), instances, scene->renderer().lastFrame().uploadedInstances, list.blended.size(),
                list.quads.size(), scene->renderer().lastFrame().uploadedQuadVertices,
                100 * enginePicture.DifferingShare(plainPicture));
    const double engineFps = Median(engineRates), plainFps = Median(plainRates);
    std::printf("render: real scene at %dx%d / minimal GL program = %.2f (%.1f fps / %.1f fps; goal >= 0.95 and >= "
                "60 fps)\n",
                screenWidth, screenHeight, engineFps / plainFps, engineFps, plainFps);
    const double engineMs = Median(engineCpu), plainMs = Median(plainCpu);
    std::printf("render: main thread processor time per frame: real scene %.2f ms, minimal GL program %.2f ms (the "
                "game's own work %.2f ms)\n",
                engineMs, plainMs, engineMs - plainMs);
    scene.reset();
    return 0;
}
