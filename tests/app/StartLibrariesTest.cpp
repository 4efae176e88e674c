// The executable's start maps only what its first frame needs: SDL_mixer, with the sixteen decoder
// libraries it needs, is opened when the first sound plays, since no start plays one before its
// first frame. The dynamic loader itself says what it maps (LD_DEBUG=files).
#include <gtest/gtest.h>

#include <string>

#include "support/LawnshotRun.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

bool Mapped(const ChildRun& run, const std::string& library) {
    return run.output.find("file=" + library + " ") != std::string::npos;
}

TEST(StartLibrariesTest, SdlMixerIsMappedWhenTheFirstSoundPlaysAndNotAtStart) {
    const LawnshotRunSettings loaderSays{.environment = {{"LD_DEBUG", "files"}}};
    TemporaryFolder data;
    const ChildRun start = RunLawnshot({"--headless", "--until-playable"}, data.Path().string(), loaderSays);
    ASSERT_EQ(start.exitCode, 0) << start.output;
    ASSERT_NE(start.output.find("Playable at frame"), std::string::npos) << start.output;
    ASSERT_TRUE(Mapped(start, "libSDL2-2.0.so.0")) << "the loader lists what it maps\n" << start.output;
    EXPECT_FALSE(Mapped(start, "libSDL2_mixer-2.0.so.0")) << "mapped before the first frame";
    EXPECT_FALSE(Mapped(start, "libfluidsynth.so.3")) << "mapped before the first frame";

    // The bot presses play, which starts the music.
    const ChildRun played =
        RunLawnshot({"--headless", "--autoplay", "--frames", "300"}, data.Path().string(), loaderSays);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_TRUE(Mapped(played, "libSDL2_mixer-2.0.so.0")) << "no sound played";
}

}  // namespace
