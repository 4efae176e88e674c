/*
 * Copies the current context's back buffer into memory and compares two such copies pixel by
 * pixel.
 */
#include "support/BackBufferPicture.h"

#include <epoxy/gl.h>

#include <cstdlib>

BackBufferPicture BackBufferPicture::Read(int width, int height) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    BackBufferPicture picture{.rgb = std::vector<uint8_t>(pixels * 3)};
    glReadBuffer(GL_BACK);
    // Rows of 3-byte pixels must lie unpadded: under the default alignment of 4, a width of 541
    // would take 1624 bytes a row, not 1623, and overrun `rgb`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

double BackBufferPicture::DifferingShare(const BackBufferPicture& other) const {
    // Two empty pictures also count as wholly different, which avoids dividing by zero below.
    if (rgb.size() != other.rgb.size() || rgb.empty()) return 1;
    size_t differing = 0;
    for (size_t pixel = 0; pixel + 2 < rgb.size(); pixel += 3)
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(int{rgb[pixel + channel]} - int{other.rgb[pixel + channel]}) > 2) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / (static_cast<double>(rgb.size()) / 3);
}
