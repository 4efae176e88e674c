#pragma once
// How a run of the game is brought up inside a running Application, shared by the executable and
// the tools that play the real game headless (levelcheck): the same systems, components, screen
// size, outside SDKs and first scene in the same order, so a run with the same seed and input
// plays out the same in each.
#include <cstdint>
#include <string>

namespace engine {
class RenderSystem;
class Window;
}  // namespace engine

class GameLaunch {
public:
    struct Start {
        std::string scene = "Boot";
        /// The --autoplay bot plays.
        bool autoplay = false;
        /// Level number to play first instead of the stored one (LevelModel::StartAt); 0: stored.
        int32_t level = 0;
    };

    /// Installs the renderer (drawing into `window`, or nothing when it is null), the scene files
    /// and every component type; without a window the screen is `width` x `height`.
    static engine::RenderSystem& Install(engine::Window* window, int width, int height);
    /// Starts the outside SDKs and loads the first scene; false when it cannot be loaded.
    static bool Begin(const Start& start);
    /// Whether the game scene stands with its level built, ready for the player's first shot.
    static bool IsLevelPlayable();
};
