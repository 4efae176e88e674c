#pragma once
// What one synthesised clip is made of, as assets/source/AudioClips.json describes it: voices
// (tones or noise with an envelope) placed in time, and the peak level the whole clip is scaled to.
// A loop's voices wrap round its end, so the clip repeats without a seam.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Waveform wave = Waveform::Sine;
    double at = 0;       // seconds from the clip's start
    double seconds = 0;  // length, release included
    double hz = 0;       // pitch at the start (ignored for noise)
    double toHz = 0;     // pitch at the end, gliding evenly in octaves; the start pitch when 0
    double attack = 0.003;
    /// Time constant of the exponential fade after the attack; 0 holds the level.
    double decay = 0;
    /// Linear fade to silence over the voice's last seconds, so no voice ends in a click.
    double release = 0.005;
    double gain = 1;
    /// Corner of a one-pole low-pass filter; 0 leaves the voice unfiltered.
    double lowpassHz = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;  // 0..1 of the level taken away at the tremolo's troughs
};

struct ClipRecipe {
    std::string name;
    double seconds = 0;
    /// Level of the loudest sample, dB below full scale: how loud the clip is beside the others.
    double peakDb = -6;
    bool loop = false;
    std::vector<Voice> voices;

    /// The clips of a recipe document ({"sampleRate": ..., "clips": [...]}); problems (with the
    /// clip's name) go to `errors` and give nothing. Notes may be named ("A4" is 440 Hz, "C#5");
    /// a voice with "notes" and "stepSeconds" stands for one voice per note, "-" being a rest.
    static std::optional<std::vector<ClipRecipe>> ParseAll(const nlohmann::json& document, std::ostream& errors);
    /// The pitch of a note name in equal temperament, or nothing for a name that is none.
    static std::optional<double> NoteHz(const std::string& note);
};
