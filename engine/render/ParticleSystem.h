#pragma once
// Round billboard particles for effects (smoke, explosions, grass clippings): bursts at the start
// of each cycle and a steady rate during it, once or looping. Particles live in world space,
// rise along the object's up axis within a spread angle, fall by gravity, and shrink or grow
// and fade over their lifetime. The simulation runs in headless runs too; only drawing needs a
// window. Each playback draws one seed from engine::Random, so effects never shift the random
// numbers gameplay draws, whatever their particle counts.
// A particle's flight has a closed form (a throw under constant gravity), so a frame does not
// move particles: it only advances the system's clock and drops the particles whose lives ended,
// and a particle's place is worked out when it is drawn or asked for.
#include <cstdint>
#include <limits>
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
    /// A live particle as it stands now.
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
    /// The live particles as they stand now, oldest first.
    std::vector<Particle> particles() const;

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
    /// A particle as it was emitted.
    struct Launch {
        Vector3 origin;
        Vector3 velocity;
        double birth;  // on the system's clock
        float lifetime;
        double death() const { return birth + lifetime; }
    };
    /// Seconds this system has advanced: a particle's age is the clock less its birth.
    double clock_ = 0;
    /// The earliest death among the live particles (infinite when there are none).
    double nextDeath_ = std::numeric_limits<double>::infinity();
    std::vector<Launch> launches_;

    Particle StateOf(const Launch& launch) const;
    void RemoveDead();

    float NextRandom();
    void Advance(float seconds);
    void EmitDuring(float seconds);
};

}  // namespace engine
