#pragma once
// Saves the frame being drawn (the back buffer, before it is shown) as a PNG file. Renderer
// sources only.
#include <string>

namespace engine::gl {

class FrameCapture {
public:
    /// Reads the back buffer's `width` × `height` pixels and writes them, top row first, to
    /// `path`. Empty when the file was written, else the reason it was not (the system's words).
    static std::string WriteBackBufferPng(const std::string& path, int width, int height);
};

}  // namespace engine::gl
