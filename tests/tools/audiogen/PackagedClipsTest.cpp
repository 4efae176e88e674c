// The clips the build packages: every clip the game plays is there as 16-bit PCM, audible, no
// louder than -1 dBFS, short where it is an effect, and seamless where it loops.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/Paths.h"
#include "tools/audiogen/PcmWav.h"

namespace {

struct PackagedClip {
    const char* name;
    bool loop;
    double maximumSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PackagedClip. Failures then show the clip's name instead of the bytes of the struct.
void PrintTo(const PackagedClip& clip, std::ostream* out) { *out << clip.name; }

class PackagedClipsTest : public testing::TestWithParam<PackagedClip> {};

// Runs once for each clip listed below. A missing or unparsable file ends the test at once, while
// the level and length checks are all reported together. Between -24 and -1 dBFS the peak sample
// has to lie from 2068 to 29203.
TEST_P(PackagedClipsTest, IsAudibleBelowFullScaleAndLoopsWithoutASeam) {
    const PackagedClip& clip = GetParam();
    const std::string path = engine::Paths::DataPath() + "/Resources/Audio/" + clip.name + ".wav";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "not packaged: " << path;
    const std::optional<PcmWav> wav = PcmWav::Parse({std::istreambuf_iterator<char>(file), {}});
    ASSERT_TRUE(wav) << path << " is no 16-bit PCM WAV";
    EXPECT_LE(wav->Peak(), Level(-1)) << "peak above -1 dBFS";
    EXPECT_GE(wav->Peak(), Level(-24)) << "too quiet to hear beside the others";
    EXPECT_LE(wav->Seconds(), clip.maximumSeconds);
    if (clip.loop) {
        EXPECT_GE(wav->Seconds(), 1.0);
        // The jump from the last sample back to the first may be no bigger than the largest jump
        // already inside the clip.
        EXPECT_LE(wav->SeamStep(), wav->LargestStep()) << "the loop clicks where it joins";
    } else {
        EXPECT_EQ(wav->samples.back(), 0) << "an effect fades to silence";
    }
}

// The last argument turns the clip's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryClipTheGamePlays, PackagedClipsTest,
                         testing::Values(PackagedClip{"UIButton", false, 0.5}, PackagedClip{"diamond", false, 1},
                                         PackagedClip{"bounce", false, 0.5}, PackagedClip{"mowing", true, 4},
                                         PackagedClip{"door_split", false, 1},
                                         PackagedClip{"bystander_hit", false, 1}, PackagedClip{"win", false, 2},
                                         PackagedClip{"lose", false, 2}, PackagedClip{"music", true, 30}),
                         [](const testing::TestParamInfo<PackagedClip>& info) { return std::string(info.param.name); });

}  // namespace
