/*
 * Reads the back buffer into memory as packed RGB and has stb encode and write the file, so the
 * result is stb's own report.
 */
#include "engine/render/gl/FrameCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace engine::gl {

bool FrameCapture::WriteBackBufferPng(const std::string& path, int width, int height) {
    const int rowBytes = width * 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    glReadBuffer(GL_BACK);
    // At OpenGL's default alignment of 4, a 5-pixel row would take 16 bytes instead of 15 and
    // overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top, a PNG's top to bottom.
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png(path.c_str(), width, height, 3, pixels.data(), rowBytes);
    stbi_flip_vertically_on_write(0);
    return written != 0;
}

}  // namespace engine::gl
