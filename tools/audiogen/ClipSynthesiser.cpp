/*
 * Mixes a clip's voices into one buffer of doubles and turns that into 16-bit samples. For each
 * voice, RenderVoice generates the wave, filters it and shapes it with the envelope; Render then
 * adds it from its start time on, wrapping past the end in a loop. Scaling has to wait until every
 * voice is in, since the loudest sample of the sum sets the factor, so gains only balance the
 * voices against each other.
 */
#include "audiogen/ClipSynthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

/// A fixed sequence per voice, so every build writes the same files.
class NoiseSource {
public:
    // A state of 0 would stay 0 through the shifts in Next, giving no noise; the added 1 keeps
    // seed 0 from starting there.
    explicit NoiseSource(uint32_t seed) : state(seed * 2654435761u + 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state;
};

double Wave(Waveform wave, double phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(phase);
        // The arcsine of a sine is a zigzag between -pi/2 and pi/2, which the factor stretches to
        // -1 and 1.
        case Waveform::Triangle: return 2 / std::numbers::pi * std::asin(std::sin(phase));
        case Waveform::Square: return std::sin(phase) >= 0 ? 1.0 : -1.0;
        // Keeps only the fraction of the current turn, so the wave climbs from -1 towards 1 and
        // drops back at each full turn.
        case Waveform::Saw: return 2 * (phase / twoPi - std::floor(phase / twoPi)) - 1;
        case Waveform::Noise: return noise.Next();
    }
    return 0;
}

/// `end` is the time of the voice's last sample, which the release brings to silence.
double Envelope(const Voice& voice, double t, double end) {
    double level = voice.attack > 0 ? std::min(1.0, t / voice.attack) : 1.0;
    if (voice.decay > 0 && t > voice.attack) level *= std::exp(-(t - voice.attack) / voice.decay);
    if (voice.release > 0) level *= std::clamp((end - t) / voice.release, 0.0, 1.0);
    // Starts at full level and dips once per tremolo period: a depth of 0.5 swings the factor
    // between 1 and 0.5.
    if (voice.tremoloHz > 0) level *= 1 - voice.tremoloDepth * 0.5 * (1 - std::cos(twoPi * voice.tremoloHz * t));
    return level;
}

/// One-pole low-pass. A cyclic pass starts from the state the buffer's end leaves, so a voice
/// that fills a whole loop stays seamless where the loop joins.
void LowPass(std::vector<double>& samples, double cornerHz, int sampleRate, bool cyclic) {
    // The share of the distance to each new sample that the filter moves; a higher corner brings
    // it nearer 1, which filters less.
    const double alpha = 1 - std::exp(-twoPi * cornerHz / sampleRate);
    double state = 0;
    if (cyclic)
        for (double sample : samples) state += alpha * (sample - state);
    for (double& sample : samples) sample = state += alpha * (sample - state);
}

std::vector<double> RenderVoice(const Voice& voice, int sampleRate, uint32_t seed, bool fillsLoop) {
    const auto count = static_cast<size_t>(std::llround(voice.seconds * sampleRate));
    std::vector<double> samples(count);
    NoiseSource noise(seed);
    const double endHz = voice.toHz > 0 ? voice.toHz : voice.hz;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        samples[i] = Wave(voice.wave, phase, noise);
        // Equal times give equal ratios: from 220 to 880 Hz the pitch is 440 Hz halfway. The phase
        // is summed step by step so that the wave has no jumps while the pitch moves.
        const double hz = voice.hz * std::pow(endHz / voice.hz, t / voice.seconds);
        phase += twoPi * hz / sampleRate;
    }
    // Filtering comes before the envelope; the other way round, the filter's lag would keep the
    // last sample from reaching silence.
    if (voice.lowpassHz > 0) LowPass(samples, voice.lowpassHz, sampleRate, fillsLoop);
    const double end = static_cast<double>(count - 1) / sampleRate;
    for (size_t i = 0; i < count; ++i)
        samples[i] *= voice.gain * Envelope(voice, static_cast<double>(i) / sampleRate, end);
    return samples;
}

}  // namespace

std::vector<int16_t> ClipSynthesiser::Render(const ClipRecipe& clip, int sampleRate) {
    const auto length = static_cast<size_t>(std::llround(clip.seconds * sampleRate));
    std::vector<double> mix(length);
    for (size_t v = 0; v < clip.voices.size(); ++v) {
        const Voice& voice = clip.voices[v];
        const bool fillsLoop = clip.loop && std::llround(voice.seconds * sampleRate) == static_cast<long long>(length);
        const std::vector<double> samples = RenderVoice(voice, sampleRate, static_cast<uint32_t>(v + 1), fillsLoop);
        const auto start = static_cast<size_t>(std::llround(voice.at * sampleRate));
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t at = start + i;
            if (at < length) {
                mix[at] += samples[i];
            } else if (clip.loop) {
                // The remainder also handles a voice that goes round more than once: in a loop of
                // 100 samples, position 250 lands on 50.
                mix[at % length] += samples[i];
            }
        }
    }
    double peak = 0;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    std::vector<int16_t> pcm(length);
    // A silent mix has no peak to scale by, and dividing by 0 would spoil every sample.
    if (peak == 0) return pcm;
    // Rounded down in magnitude, so the loudest sample never rises above the wanted peak.
    const double scale = std::pow(10.0, clip.peakDb / 20) * 32767 / peak;
    for (size_t i = 0; i < length; ++i) pcm[i] = static_cast<int16_t>(std::trunc(mix[i] * scale));
    return pcm;
}
