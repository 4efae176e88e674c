#include "engine/render/internal/FrameCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::gl {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

/// Writes `bytes` to `path`; the system's reason when it could not. stb's own file writer would
/// not notice a failed write or close (a full disk), so the file is written here.
std::string WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    // Buffered bytes reach the disk only at the close, which reports a full disk then.
    const bool closed = std::fclose(file) == 0;
    if (!written) return std::strerror(writeError);
    if (!closed) return std::strerror(errno);
    return {};
}

}  // namespace

std::string FrameCapture::WriteBackBufferPng(const std::string& path, int width, int height) {
    const int rowBytes = width * 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top, a PNG's top to bottom.
    stbi_flip_vertically_on_write(1);
    std::vector<uint8_t> png;
    const int encoded = stbi_write_png_to_func(AppendBytes, &png, width, height, 3, pixels.data(), rowBytes);
    stbi_flip_vertically_on_write(0);
    if (!encoded) return "the picture could not be encoded as PNG";
    return WriteFile(path, png);
}

}  // namespace engine::gl
