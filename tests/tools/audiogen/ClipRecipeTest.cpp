// The recipe reader: named notes, notes sequences, and each kind of bad recipe refused with the
// clip's name.
#include "audiogen/ClipRecipe.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Pitches follow from A4 = 440 Hz, each semitone multiplying by 2^(1/12): C4 lies nine semitones
// below, 440 * 2^(-9/12) = 261.6256, and C#5 four above, 554.3653.
TEST(ClipRecipeTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* note;
        double hz;
    };
    for (const Case& c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.6256}, Case{"C#5", 554.3653},
                          Case{"Bb3", 233.0819}, Case{"E6", 1318.5102}}) {
        SCOPED_TRACE(c.note);
        ASSERT_TRUE(ClipRecipe::NoteHz(c.note));
        EXPECT_NEAR(*ClipRecipe::NoteHz(c.note), c.hz, 1e-3);
    }
    // Refused in turn: an empty text, a missing octave, a letter beyond G, octave 9, a sharp
    // without an octave, trailing text and a lower-case letter.
    for (const char* none : {"", "A", "H4", "A9", "C#", "A4x", "a4"}) EXPECT_FALSE(ClipRecipe::NoteHz(none)) << none;
}

// A rest makes no voice but still takes up its step: A5 is the third entry, so it starts at 0.1 +
// 2 * 0.25 = 0.6. The gain is carried over to the notes' voices.
TEST(ClipRecipeTest, ANotesVoiceStandsForOneVoicePerNoteWithRestsLeftOut) {
    const auto document = nlohmann::json::parse(R"({"clips": [{"name": "tune", "seconds": 1, "voices": [
        {"notes": ["A4", "-", "A5"], "stepSeconds": 0.25, "at": 0.1, "seconds": 0.2, "gain": 0.5}]}]})");
    std::ostringstream errors;
    const auto clips = ClipRecipe::ParseAll(document, errors);
    ASSERT_TRUE(clips) << errors.str();
    // Fatal, because the checks below index both voices.
    ASSERT_EQ(clips->at(0).voices.size(), 2u);
    EXPECT_DOUBLE_EQ(clips->at(0).voices[0].at, 0.1);
    EXPECT_DOUBLE_EQ(clips->at(0).voices[1].at, 0.6);
    EXPECT_DOUBLE_EQ(clips->at(0).voices[1].hz, 880);
    EXPECT_DOUBLE_EQ(clips->at(0).voices[1].gain, 0.5);
}

// Refusal means an empty result together with a message in the stream; only a fragment of that
// message is compared, so its surrounding wording may change.
TEST(ClipRecipeTest, ABadRecipeIsRefusedNamingTheClipAndTheProblem) {
    struct Case {
        const char* recipe;
        const char* says;
    };
    // The limits are crossed narrowly: a peak of -0.5 dB is above -1, and a voice at 0.5 lasting
    // 0.6 ends at 1.1 in a clip of 1 second.
    const Case cases[] = {
        {R"({"sampleRate": 44100})", "no \"clips\" list"},
        {R"({"clips": [{"seconds": 1, "voices": [{"seconds": 1, "hz": 440}]}]})", "no name"},
        {R"({"clips": [{"name": "loud", "seconds": 1, "peakDb": -0.5, "voices": [{"seconds": 1, "hz": 440}]}]})",
         "\"loud\": the peak must be at most -1 dBFS"},
        {R"({"clips": [{"name": "long", "seconds": 1, "voices": [{"at": 0.5, "seconds": 0.6, "hz": 440}]}]})",
         "\"long\": a voice ends after the clip"},
        {R"({"clips": [{"name": "odd", "seconds": 1, "voices": [{"wave": "pulse", "seconds": 1, "hz": 440}]}]})",
         "unknown wave \"pulse\""},
        {R"({"clips": [{"name": "flat", "seconds": 1, "voices": [{"seconds": 1, "note": "H4"}]}]})",
         "\"H4\" is no note"},
        {R"({"clips": [{"name": "mute", "seconds": 1, "voices": [{"wave": "sine", "seconds": 1}]}]})",
         "a tone needs a pitch"},
        {R"({"clips": [{"name": "empty", "seconds": 1, "voices": []}]})", "a clip needs a voice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        std::ostringstream errors;
        EXPECT_FALSE(ClipRecipe::ParseAll(nlohmann::json::parse(c.recipe), errors));
        EXPECT_NE(errors.str().find(c.says), std::string::npos) << errors.str();
    }
}

}  // namespace
