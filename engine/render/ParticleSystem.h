#pragma once
// Round billboard particles for effects (smoke, explosions, grass clippings): bursts at the start
// of each cycle and a steady rate during it, once or looping. Particles live in world space,
// rise along the object's up axis within a spread angle, fall by gravity, and shrink or grow
// and fade over their lifetime. The simulation runs in headless runs too; only drawing needs a
// window. Each playback draws one seed from engine::Random, so effects never shift the random
// numbers gameplay draws, whatever their particle counts.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ColoredVertex.h"
#include "engine/render/Tracked.h"

namespace engine {

class FieldVisitor;

class ParticleSystem : public Behaviour, public Tracked<ParticleSystem> {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
    };

    /// Seconds of one emission cycle.
    float duration = 1;
    bool looping = false;
    /// Start playing whenever the object becomes active (so hiding and showing replays it).
    bool playOnAwake = true;
    /// Particles emitted at the start of each cycle.
    int32_t burstCount = 10;
    /// Particles per second during a cycle.
    float rateOverTime = 0;
    int32_t maxParticles = 200;
    /// Seconds a particle lives.
    float startLifetime = 1;
    /// Units per second at emission.
    float startSpeed = 3;
    /// Largest angle in degrees between a particle's direction and the object's up axis
    /// (180: any direction).
    float spreadAngle = 30;
    /// Downward acceleration in units per second squared.
    float gravity = 0;
    /// Diameter in units at birth and at death.
    float startSize = 0.3f;
    float endSize = 0.3f;
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};

    static void Fields(FieldVisitor& visitor, ParticleSystem& system);

    /// Starts a new playback from the beginning of a cycle (its burst comes with the next update);
    /// live particles stay.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Playing from Play() until Stop(), or until a one-shot playback has emitted its cycle and
    /// its last particle has died.
    bool isPlaying() const { return isPlaying_; }
    /// Emits `count` particles now, playing or not.
    void Emit(int32_t count);
    const std::vector<Particle>& particles() const { return particles_; }

    /// Appends two triangles per live particle, facing the viewer whose right and up axes are
    /// given (unit world vectors).
    void AppendBillboards(std::vector<ColoredVertex>& out, Vector3 viewerRight, Vector3 viewerUp) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool isPlaying_ = false;
    bool isEmitting_ = false;
    bool isBurstDue_ = false;
    float cycleTime_ = 0;       // seconds into the current cycle
    float pendingEmission_ = 0;  // fraction of a particle owed by rateOverTime
    uint32_t randomState_ = 1;
    std::vector<Particle> particles_;

    float NextRandom();
    void Advance(float seconds);
    void EmitDuring(float seconds);
};

}  // namespace engine
