#pragma once
// How Rigidbody::AddForce reads its vector.

namespace engine {

enum class ForceMode {
    /// Newtons, acting over the next physics step.
    Force,
    /// Units per second squared over the next physics step, whatever the body's mass.
    Acceleration,
    /// Newton-seconds: the velocity changes by impulse / mass before the next step.
    Impulse,
    /// Units per second added to the velocity before the next step, whatever the body's mass.
    VelocityChange,
};

}  // namespace engine
