// The yardsticks of the start bench: the least a program does to show a first frame in a window
// like the game's (540 x 960, OpenGL 3.3 core, double-buffered with depth). Given a frame file
// (PlainFrame), it reads the frame, opens the window, uploads and draws it with plain GL and shows
// it: the game's first lawn frame, drawn the plainest good way. Given none, it only clears the
// window: the floor under any start. Either says so on stdout once the frame is shown, and ends.
// Usage: bench_start_minimal [FRAME_FILE]
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <optional>

#include "support/PlainFrame.h"
#include "support/PlainGlProgram.h"

namespace {

constexpr int width = 540;
constexpr int height = 960;

void SayShown() {
    std::printf("Shown\n");  // the bench times the start to this line, as the game's
    std::fflush(stdout);
}

int ShowFrame(const char* path) {
    const std::optional<PlainFrame> frame = PlainFrame::Read(path);
    if (!frame) {
        std::fprintf(stderr, "%s: not a frame file\n", path);
        return 1;
    }
    PlainGlProgram program(*frame, width, height);
    if (!program.error().empty()) {
        std::fprintf(stderr, "plain GL program: %s\n", program.error().c_str());
        return 1;
    }
    program.Draw();
    program.Show();
    SayShown();
    return 0;
}

int ShowClearedWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "window or context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0.2f, 0.5f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    SayShown();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return argc > 1 ? ShowFrame(argv[1]) : ShowClearedWindow(); }
