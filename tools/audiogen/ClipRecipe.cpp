/*
 * Turns a parsed JSON recipe into checked clips and voices, ready to be rendered. ParseAll walks
 * the clips and gives each voice entry to AddVoices, which expands a run of notes into single
 * entries, and ParseVoice fills and checks one voice from each. The helpers report bad input by
 * throwing; ParseAll catches this around each clip, writes the clip's name and the reason, and
 * gives up the whole document, so a caller gets either every clip or nothing.
 */
#include "audiogen/ClipRecipe.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// The loudest a clip may be: a decibel of headroom keeps resampling and decoders from clipping.
constexpr double maximumPeakDb = -1;

Waveform ParseWave(const std::string& name) {
    static const std::map<std::string, Waveform> waves = {{"sine", Waveform::Sine},
                                                          {"triangle", Waveform::Triangle},
                                                          {"square", Waveform::Square},
                                                          {"saw", Waveform::Saw},
                                                          {"noise", Waveform::Noise}};
    const auto found = waves.find(name);
    if (found == waves.end()) throw std::runtime_error("unknown wave \"" + name + "\"");
    return found->second;
}

// A note name wins over a frequency when both are given. With neither the result is 0, which
// ParseVoice refuses as the start pitch of a tone and which as an end pitch means no glide.
double Pitch(const nlohmann::json& voice, const char* hzKey, const char* noteKey) {
    if (voice.contains(noteKey)) {
        const std::string note = voice.at(noteKey).get<std::string>();
        if (const std::optional<double> hz = ClipRecipe::NoteHz(note)) return *hz;
        throw std::runtime_error("\"" + note + "\" is no note");
    }
    return voice.value(hzKey, 0.0);
}

Voice ParseVoice(const nlohmann::json& json) {
    Voice voice;
    voice.wave = ParseWave(json.value("wave", std::string("sine")));
    voice.at = json.value("at", 0.0);
    voice.seconds = json.at("seconds").get<double>();
    voice.hz = Pitch(json, "hz", "note");
    voice.toHz = Pitch(json, "toHz", "toNote");
    // A missing key keeps the value a new Voice starts with, so these defaults are set in the
    // struct alone.
    voice.attack = json.value("attack", voice.attack);
    voice.decay = json.value("decay", voice.decay);
    voice.release = json.value("release", voice.release);
    voice.gain = json.value("gain", voice.gain);
    voice.lowpassHz = json.value("lowpassHz", voice.lowpassHz);
    voice.tremoloHz = json.value("tremoloHz", voice.tremoloHz);
    voice.tremoloDepth = json.value("tremoloDepth", voice.tremoloDepth);
    if (voice.seconds <= 0 || voice.at < 0) throw std::runtime_error("a voice needs a place and a length");
    // Rendering a glide divides by the start pitch, so a tone must have one above 0; noise makes
    // no use of it.
    if (voice.wave != Waveform::Noise && voice.hz <= 0) throw std::runtime_error("a tone needs a pitch");
    return voice;
}

/// One voice per note of a "notes" voice, `stepSeconds` apart.
void AddVoices(const nlohmann::json& json, std::vector<Voice>& voices) {
    if (!json.contains("notes")) {
        voices.push_back(ParseVoice(json));
        return;
    }
    const double step = json.at("stepSeconds").get<double>();
    const double start = json.value("at", 0.0);
    const std::vector<std::string> notes = json.at("notes").get<std::vector<std::string>>();
    // A rest adds no voice but still takes up its step, because the start comes from the index:
    // "at" 0.5, a step of 0.25 and the notes "C4", "-", "E4" give voices at 0.5 and 1.0.
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] == "-") continue;
        // The copy carries the settings all the notes share, such as wave and envelope; only the
        // pitch and the start differ.
        nlohmann::json single = json;
        single.erase("notes");
        single.erase("stepSeconds");
        single["note"] = notes[i];
        single["at"] = start + step * static_cast<double>(i);
        voices.push_back(ParseVoice(single));
    }
}

}  // namespace

// Counts semitones from A4 and doubles the frequency every 12. "C#5" is -9 + 1 + 12 = 4 semitones
// up, about 554.4 Hz.
std::optional<double> ClipRecipe::NoteHz(const std::string& note) {
    static const std::map<char, int> semitones = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                  {'G', -2}, {'A', 0},  {'B', 2}};
    if (note.size() < 2 || note.size() > 3) return std::nullopt;
    const auto letter = semitones.find(note[0]);
    if (letter == semitones.end()) return std::nullopt;
    int semitone = letter->second;
    size_t octaveAt = 1;
    if (note[1] == '#' || note[1] == 'b') {
        semitone += note[1] == '#' ? 1 : -1;
        octaveAt = 2;
    }
    // One octave digit from 0 to 8 must end the name, so "A#" and "A10" are refused. The length is
    // compared first, which keeps the digit tests from reading past the end.
    if (octaveAt + 1 != note.size() || note[octaveAt] < '0' || note[octaveAt] > '8') return std::nullopt;
    semitone += 12 * (note[octaveAt] - '4');
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

std::optional<std::vector<ClipRecipe>> ClipRecipe::ParseAll(const nlohmann::json& document, std::ostream& errors) {
    std::vector<ClipRecipe> clips;
    if (!document.is_object() || !document.contains("clips") || !document.at("clips").is_array()) {
        errors << "audiogen: the recipe holds no \"clips\" list\n";
        return std::nullopt;
    }
    for (const nlohmann::json& json : document.at("clips")) {
        ClipRecipe clip;
        // Read ahead of the checks so that the error message can name the clip. An entry that is
        // no object gets an empty name and fails the first check.
        clip.name = json.is_object() ? json.value("name", std::string()) : std::string();
        try {
            if (clip.name.empty()) throw std::runtime_error("a clip has no name");
            clip.seconds = json.at("seconds").get<double>();
            clip.peakDb = json.value("peakDb", clip.peakDb);
            clip.loop = json.value("loop", false);
            for (const nlohmann::json& voice : json.at("voices")) AddVoices(voice, clip.voices);
            if (clip.seconds <= 0) throw std::runtime_error("a clip needs a length");
            if (clip.voices.empty()) throw std::runtime_error("a clip needs a voice");
            // The small slack forgives rounding in sums of decimal times, where 0.1 + 0.2 comes
            // out just above 0.3.
            for (const Voice& voice : clip.voices)
                if (!clip.loop && voice.at + voice.seconds > clip.seconds + 1e-9)
                    throw std::runtime_error("a voice ends after the clip (only a loop's voices wrap round)");
            // Put as a negated comparison, this also refuses a peak that is not a number.
            if (!(clip.peakDb <= maximumPeakDb)) throw std::runtime_error("the peak must be at most -1 dBFS");
        } catch (const std::exception& problem) {
            errors << "audiogen: clip \"" << clip.name << "\": " << problem.what() << "\n";
            return std::nullopt;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}
