#pragma once
// The game's pooled effects: their template paths, and the loading of the templates into pools
// when the game scene starts. Effects shown before their pool exists, or whose template is
// missing, are simply not shown.

class GameEffects {
public:
    /// The puff where a mower hits a wall or a bystander.
    static constexpr const char* HitSmoke = "Effect/HitSmoke";
    /// The grass a mower throws out behind it where it cuts tufts.
    static constexpr const char* GrassClippings = "Effect/GrassClippings";
    /// The confetti that rains down over a won level.
    static constexpr const char* Confetti = "Effect/Confetti";

    /// Loads the three templates through the template loader and makes a pool for each one found,
    /// on a later frame (at once for templates already loaded). A missing template is logged with
    /// its path once per call.
    static void Load();
};
