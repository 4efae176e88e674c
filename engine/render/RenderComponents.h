#pragma once
// Makes the rendering components known to scene files, prefabs and Instantiate, and animator
// controllers to the resource store.

namespace engine {

/// Registers Camera, Light, MeshRenderer, LineRenderer, ParticleSystem and Animator under their
/// class names, and the loader of AnimatorController assets (.json). Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
