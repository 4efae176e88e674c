/*
 * Emits particles as launch records and derives their state from the clock whenever it is needed.
 * Each Update moves the clock, drops the dead, fires a burst left due by Play, emits for the time
 * that passed, and ends the playback once nothing is left. Removal comes before emission, so
 * places freed under maxParticles can be refilled in the same update. StateOf serves both
 * particles() and AppendBillboards, so what is reported and what is drawn agree.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Fields(FieldVisitor& visitor, ParticleSystem& system) {
    visitor.Field("duration", system.duration);
    visitor.Field("looping", system.looping);
    visitor.Field("playOnAwake", system.playOnAwake);
    visitor.Field("burstCount", system.burstCount);
    visitor.Field("rateOverTime", system.rateOverTime);
    visitor.Field("maxParticles", system.maxParticles);
    visitor.Field("startLifetime", system.startLifetime);
    visitor.Field("startSpeed", system.startSpeed);
    visitor.Field("spreadAngle", system.spreadAngle);
    visitor.Field("gravity", system.gravity);
    visitor.Field("startSize", system.startSize);
    visitor.Field("endSize", system.endSize);
    visitor.Field("startColor", system.startColor);
    visitor.Field("endColor", system.endColor);
}

void ParticleSystem::Play() {
    // The range starts at 1 because xorshift never leaves a state of 0: every number would then be
    // 0.
    randomState_ = static_cast<uint32_t>(Random::Range(1, 0x7FFFFFFF));
    isPlaying_ = true;
    isEmitting_ = true;
    cycleTime_ = 0;
    pendingEmission_ = 0;
    // The first burst waits for the next update, so an effect placed right after Play() (or
    // after its object is shown) bursts where it was put.
    isBurstDue_ = true;
}

void ParticleSystem::Stop() {
    // The launches stay, and Advance keeps removing them as they die, whether or not the system is
    // playing.
    isPlaying_ = false;
    isEmitting_ = false;
    isBurstDue_ = false;
}

void ParticleSystem::Clear() {
    launches_.clear();
    nextDeath_ = std::numeric_limits<double>::infinity();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Play() keeps live particles, so a replay has to clear them itself.
    Clear();
    Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

float ParticleSystem::NextRandom() {
    // xorshift32: the system's own stream, seeded from engine::Random at each Play().
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int32_t count) {
    const Vector3 origin = transform().position();
    const Quaternion rotation = transform().rotation();
    // Directions spread evenly over the cap of the unit sphere within spreadAngle of up.
    const float lowestCosine = std::cos(Mathf::Clamp(spreadAngle, 0, 180) * Mathf::Deg2Rad);
    const float lifetime = std::max(startLifetime, 0.0f);
    for (int32_t i = 0; i < count && launches_.size() < static_cast<size_t>(std::max(maxParticles, 0)); ++i) {
        // Equal steps of the cosine cover equal areas of a sphere, while equal steps of the angle
        // would crowd the axis. With a spread of 60 degrees the cosine runs from 1 to 0.5, and
        // half the particles fall within about 41 degrees.
        const float cosine = Mathf::LerpUnclamped(1, lowestCosine, NextRandom());
        // Rounding could take the difference slightly below zero, and the root would be NaN.
        const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
        const float around = 2 * Mathf::PI * NextRandom();
        const Vector3 direction(sine * std::cos(around), cosine, sine * std::sin(around));
        launches_.push_back({origin, rotation * direction * startSpeed, clock_, lifetime});
        // Keeps nextDeath_ no later than any live particle's death; Advance relies on it to skip
        // the scan in frames where nobody dies.
        nextDeath_ = std::min(nextDeath_, launches_.back().death());
    }
}

ParticleSystem::Particle ParticleSystem::StateOf(const Launch& launch) const {
    // Subtracted as doubles first, so ages stay precise however long the clock has run.
    const auto age = static_cast<float>(clock_ - launch.birth);
    // Speed lost to gravity so far; the drop is half of it times the age. With gravity 10 and age
    // 2 the speed lost is 20 and the drop is 20.
    const Vector3 fall(0, gravity * age, 0);
    return {launch.origin + launch.velocity * age - fall * (age * 0.5f), launch.velocity - fall, age,
            launch.lifetime};
}

std::vector<ParticleSystem::Particle> ParticleSystem::particles() const {
    std::vector<Particle> live;
    live.reserve(launches_.size());
    for (const Launch& launch : launches_) live.push_back(StateOf(launch));
    return live;
}

void ParticleSystem::RemoveDead() {
    nextDeath_ = std::numeric_limits<double>::infinity();
    // One pass both removes the dead and finds the survivors' earliest death. Survivors keep their
    // order, which particles() depends on for oldest first. The first is not always the next to
    // die, since startLifetime may change between emissions.
    std::erase_if(launches_, [&](const Launch& launch) {
        if (clock_ >= launch.death()) return true;
        nextDeath_ = std::min(nextDeath_, launch.death());
        return false;
    });
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float seconds) {
    clock_ += seconds;
    if (clock_ >= nextDeath_) RemoveDead();
    if (isBurstDue_) {
        isBurstDue_ = false;
        Emit(burstCount);
    }
    if (isEmitting_) EmitDuring(seconds);
    // Checked after emission, so particles born in the final step keep the playback alive until
    // they die.
    if (isPlaying_ && !isEmitting_ && launches_.empty()) isPlaying_ = false;
}

void ParticleSystem::EmitDuring(float seconds) {
    const float cycle = std::max(duration, 0.0f);
    const float rate = std::max(rateOverTime, 0.0f);
    auto emitSteadily = [&](float span) {
        // The fraction carries over between frames: at 10 per second, steps of 0.25 s owe 2.5 each
        // and emit 2, then 3.
        pendingEmission_ += rate * span;
        const auto whole = static_cast<int32_t>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(whole);
        Emit(whole);
    };
    // Splits the step at cycle ends, so a long frame still gets every burst it spans. With a
    // looping cycle of 1 s, 0.75 s in, a step of 0.5 s emits steadily for 0.25 s, bursts, then
    // emits for the other 0.25 s.
    for (float left = seconds;;) {
        const float remaining = cycle - cycleTime_;
        if (left < remaining) {
            emitSteadily(left);
            cycleTime_ += left;
            return;
        }
        emitSteadily(remaining);
        left -= remaining;
        // A looping cycle of zero length must end here too: it would use up no time and the loop
        // would never finish.
        if (!looping || cycle <= 0) {
            isEmitting_ = false;
            return;
        }
        cycleTime_ = 0;
        Emit(burstCount);
    }
}

void ParticleSystem::AppendBillboards(std::vector<ColoredVertex>& out, Vector3 viewerRight, Vector3 viewerUp) const {
    for (const Launch& launch : launches_) {
        const Particle particle = StateOf(launch);
        // A lifetime of zero counts as finished, which avoids dividing 0 by 0.
        const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
        const float half = Mathf::LerpUnclamped(startSize, endSize, life) * 0.5f;
        const Color color = Color::LerpUnclamped(startColor, endColor, life);
        const Vector3 right = viewerRight * half, up = viewerUp * half;
        auto corner = [&](float x, float y) {
            // The last member runs from -1 to 1 across the quad, with (0, 0) at the particle's
            // centre.
            return ColoredVertex{particle.position + right * x + up * y, color, {x, y}};
        };
        out.insert(out.end(), {corner(-1, -1), corner(1, -1), corner(1, 1)});
        out.insert(out.end(), {corner(-1, -1), corner(1, 1), corner(-1, 1)});
    }
}

}  // namespace engine
