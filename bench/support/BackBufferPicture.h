#pragma once
// What the current GL context's back buffer holds, for a bench to check that its plain program's
// picture is the game's.
#include <cstdint>
#include <vector>

struct BackBufferPicture {
    /// RGB, rows bottom first.
    std::vector<uint8_t> rgb;

    /// The current context's back buffer, `width` x `height` pixels from the bottom-left corner.
    static BackBufferPicture Read(int width, int height);
    /// Share of the pixels whose colour differs from `other`'s by more than 2 levels in some
    /// channel; 1 for pictures of different sizes.
    double DifferingShare(const BackBufferPicture& other) const;
};
