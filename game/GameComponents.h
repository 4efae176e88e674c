#pragma once
// Makes the game's scene components, and the engine modules' components the game's scenes and
// prefabs use, known to scene files, prefabs and Instantiate.

/// Registers every game component under its class name, after the engine modules' own
/// registrations. Safe to call more than once.
void RegisterGameComponents();
