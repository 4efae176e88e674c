/*
 * Checks how sound files become clips and how long the mixer behind them lives. The clip tests
 * write small WAV files into a store and load them through Resources, or hand bytes straight to
 * AudioClip::Load, and compare name, length and error lines. Loading a clip opens the mixer if it
 * is not open yet, which needs a running application; the mixer closes when that application ends.
 * The mixer tests therefore create their own applications in inner scopes, and set the driver
 * variable before the first one starts.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

class AudioClipTest : public AudioFixture {};

// The files differ in rate, channels and sample size, yet the length must come out in seconds of
// the original sound, whatever format the mixer converts it to.
TEST_F(AudioClipTest, ClipsOfEverySampleFormatKeepTheirNameAndLength) {
    struct Case {
        const char* name;
        WavFormat format;
        double seconds;
    };
    const Case cases[] = {
        {"stereo44k", {.formatTag = 1, .channels = 2, .sampleRate = 44100, .bitsPerSample = 16}, 1.0},
        {"mono22k", {.formatTag = 1, .channels = 1, .sampleRate = 22050, .bitsPerSample = 16}, 0.5},
        {"mono8bit", {.formatTag = 1, .channels = 1, .sampleRate = 8000, .bitsPerSample = 8}, 0.25},
        {"stereo48k", {.formatTag = 1, .channels = 2, .sampleRate = 48000, .bitsPerSample = 16}, 0.75},
        {"UIButton", {.formatTag = 1, .channels = 1, .sampleRate = 44100, .bitsPerSample = 16}, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is the length times the rate: 0.25 s at 8000 Hz gives 2000, and 0.1 s at 44100
        // Hz gives 4410.
        const std::string bytes = WavBytes(c.format, static_cast<uint32_t>(c.seconds * c.format.sampleRate));
        auto clip = Resources::Load<AudioClip>(AddAudioFile(std::string(c.name) + ".wav", bytes));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        // The tolerance of 2 ms leaves room for rounding during conversion; it is far below the
        // shortest clip of 100 ms.
        EXPECT_NEAR(clip->length(), c.seconds, 0.002);
    }
}

TEST_F(AudioClipTest, TheStoreFindsAClipByItsPathWithoutExtensionAndSharesIt) {
    AddAudioFile("diamond.wav", WavSeconds(0.2));
    auto first = Resources::Load<AudioClip>("Audio/diamond");
    auto second = Resources::Load<AudioClip>("Audio/diamond");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/absent"), nullptr);
}

// Each file is refused with one error line naming it, and nothing is cached in its place.
TEST_F(AudioClipTest, FilesThatAreNotUsableAudioAreRefusedWithAnErrorLine) {
    const std::string good = WavSeconds(0.1);
    // Overwrites bytes of a good file without changing its size, so exactly one header field is
    // wrong and everything after it stays in place. In the plain WAV header used here the format
    // tag is at 20, the channel count at 22, the sample rate at 24 and the bits per sample at 34,
    // with the low byte first: 0d 00 is 13.
    auto patched = [&good](size_t offset, std::string bytes) {
        std::string file = good;
        file.replace(offset, bytes.size(), bytes);
        return file;
    };
    struct Case {
        std::string file;
        std::string bytes;
    };
    // Texts containing zero bytes are given with their length, since a literal would end at the
    // first one. The 20 bytes of nofmt.wav are five groups of four: RIFF, a size, WAVE, data, and
    // a size of zero. cutheader.wav stops after 30 bytes, in the middle of the format fields.
    const Case cases[] = {
        {"empty.wav", ""},
        {"riffonly.wav", "RIFF"},
        {"text.wav", "this is not a sound file at all, only text"},
        {"nofmt.wav", std::string("RIFF\x24\x00\x00\x00WAVEdata\x00\x00\x00\x00", 20)},
        {"cutheader.wav", good.substr(0, 30)},
        {"nochannels.wav", patched(22, std::string(2, '\0'))},
        {"norate.wav", patched(24, std::string(4, '\0'))},
        {"mp3coded.wav", patched(20, std::string("\x55\x00", 2))},  // a compressed format tag
        {"oddbits.wav", patched(34, std::string("\x0d\x00", 2))},   // 13 bits per sample
        {"fake.ogg", "OggS" + std::string(60, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = AddAudioFile(c.file, c.bytes);
        LogCapture capture;
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr);
        // Counted before the second load, which has to go through the file again and fail again.
        EXPECT_EQ(capture.Count(LogLevel::Error, "AudioClip: cannot decode 'Audio/" + c.file + "': "), 1);
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << "a refused file must not be cached";
    }
}

TEST(AudioMixerTest, TheMixerOpensForTheRunningApplicationAndClosesWithIt) {
    {
        LogCapture capture;
        // Outside any application there is nothing that could close the mixer later, so opening it
        // is refused with an error.
        EXPECT_FALSE(engine::AudioMixer::Open());
        EXPECT_EQ(capture.Count(LogLevel::Error, "AudioMixer: there is no running application"), 1);
    }
    // Two rounds, because the second shows that closing left the mixer able to open again for a
    // new application.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        {
            engine::Application app;
            EXPECT_FALSE(engine::AudioMixer::IsOpen()) << "opened lazily, not by the application itself";
            // The bytes are passed in directly, so no file is needed; the path only serves to name
            // the clip.
            auto clip = AudioClip::Load({.path = "Audio/beep.wav", .fullPath = "", .bytes = WavSeconds(0.1)});
            ASSERT_NE(clip, nullptr);
            EXPECT_TRUE(engine::AudioMixer::IsOpen());
            int frequency = 0;
            Uint16 format = 0;
            int channels = 0;
            // Mix_QuerySpec returns how often the device has been opened: 1 shows a single
            // opening, and the 0 further down shows that it was fully closed.
            EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
            EXPECT_EQ(frequency, 44100);
            EXPECT_EQ(channels, 2);
        }
        EXPECT_FALSE(engine::AudioMixer::IsOpen());
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    }
}

// Neither case may make a sound or fail: headless runs are silent on purpose, and a windowed run
// on a machine without a sound device plays on silently.
TEST(AudioMixerTest, HeadlessRunsAndRunsWithoutASoundDeviceUseTheSilentDriver) {
    const char* before = getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text that getenv returned. Afterwards `before`
    // only tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    // A driver name SDL does not know, so an attempt to open a real device fails on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
    struct Case {
        bool headless;
        int warnings;
    };
    // A headless run must choose the silent driver without trying a device, so no warning appears.
    // A windowed run tries, fails and falls back with one warning. Both end with the same driver
    // and a usable clip.
    for (const Case c : {Case{.headless = true, .warnings = 0}, Case{.headless = false, .warnings = 1}}) {
        SCOPED_TRACE(c.headless ? "headless" : "windowed");
        engine::ApplicationSettings settings;
        settings.headless = c.headless;
        engine::Application app(settings);
        LogCapture capture;
        auto clip = AudioClip::Load({.path = "Audio/beep.wav", .fullPath = "", .bytes = WavSeconds(0.25)});
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), 0.25, 0.001);
        // "dummy" is SDL's own name for its driver that plays nothing.
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        EXPECT_EQ(capture.Count(LogLevel::Warning, "AudioMixer: no sound device ("), c.warnings);
        EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{});
    }
    // A variable that was unset is removed again and not left as an empty text, so later tests see
    // the environment as it was.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
