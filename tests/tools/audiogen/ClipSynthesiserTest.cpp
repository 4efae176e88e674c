// Rendering: the loudest sample lands on the recipe's peak level and never above it, a loop's
// voices wrap round its end so it repeats without a seam, and a clip is the same on every build.
#include "audiogen/ClipSynthesiser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/audiogen/PcmWav.h"

namespace {

constexpr int rate = 44100;

ClipRecipe Recipe(double peakDb, bool loop, std::vector<Voice> voices) {
    return {.name = "clip", .seconds = 1, .peakDb = peakDb, .loop = loop, .voices = std::move(voices)};
}

TEST(ClipSynthesiserTest, TheLoudestSampleSitsOnThePeakLevelWhateverTheVoicesGains) {
    for (double peakDb : {-1.0, -6.0, -16.0}) {
        for (double gain : {0.01, 1.0, 7.0}) {
            SCOPED_TRACE(testing::Message() << peakDb << " dB, gain " << gain);
            const std::vector<int16_t> pcm = ClipSynthesiser::Render(
                Recipe(peakDb, false,
                       {{.wave = Waveform::Saw, .seconds = 0.5, .hz = 110, .gain = gain},
                        {.wave = Waveform::Noise, .at = 0.3, .seconds = 0.7, .gain = gain, .lowpassHz = 800}}),
                rate);
            ASSERT_EQ(pcm.size(), 44100u);
            const PcmWav wav{.channels = 1, .sampleRate = rate, .samples = pcm};
            EXPECT_LE(wav.Peak(), Level(peakDb));
            EXPECT_GE(wav.Peak(), Level(peakDb) - 1);
        }
    }
}

TEST(ClipSynthesiserTest, ALoopsVoicesWrapRoundItsEndWithoutASeam) {
    // A held tone and filtered noise filling the loop, and a note that starts before the end and
    // rings on past it.
    const std::vector<Voice> voices = {
        {.wave = Waveform::Saw, .seconds = 1, .hz = 48, .attack = 0, .release = 0, .lowpassHz = 400},
        {.wave = Waveform::Noise, .seconds = 1, .attack = 0, .release = 0, .gain = 0.3, .lowpassHz = 300},
        {.wave = Waveform::Sine, .at = 0.9, .seconds = 0.3, .hz = 440, .decay = 0.1}};
    const PcmWav loop{.channels = 1, .sampleRate = rate, .samples = ClipSynthesiser::Render(Recipe(-6, true, voices), rate)};
    EXPECT_LE(loop.SeamStep(), loop.LargestStep());

    const PcmWav ringing{.channels = 1, .sampleRate = rate,
                         .samples = ClipSynthesiser::Render(Recipe(-6, true, {voices[2]}), rate)};
    auto peakBetween = [&](double from, double to) {
        int peak = 0;
        for (auto i = static_cast<size_t>(from * rate); i < static_cast<size_t>(to * rate); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(ringing.samples[i])));
        return peak;
    };
    EXPECT_GT(peakBetween(0, 0.19), 100) << "the note rings on at the loop's start";
    EXPECT_EQ(peakBetween(0.21, 0.89), 0);
}

TEST(ClipSynthesiserTest, TheSameRecipeRendersTheSameSamples) {
    const ClipRecipe recipe = Recipe(-6, false, {{.wave = Waveform::Noise, .seconds = 0.2}});
    EXPECT_EQ(ClipSynthesiser::Render(recipe, rate), ClipSynthesiser::Render(recipe, rate));
}

}  // namespace
