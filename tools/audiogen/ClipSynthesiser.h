#pragma once
// Renders a clip recipe to 16-bit samples (mono) at a given rate, scaled so that its loudest
// sample sits exactly at the recipe's peak level.
#include <cstdint>
#include <vector>

#include "audiogen/ClipRecipe.h"

class ClipSynthesiser {
public:
    static std::vector<int16_t> Render(const ClipRecipe& clip, int sampleRate);
};
