#include "engine/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// True when the user named the video driver (SDL_VIDEODRIVER or the hint) rather than SDL
/// falling back to it for want of a display.
bool DriverWasRequested(std::string_view driver) {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested && driver == requested;
}

bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
           name.find("swrast") != std::string_view::npos;
}

/// libwayland prints an error line of its own on the console when it is asked to connect without
/// a runtime folder, and SDL asks it whenever it looks for a display. Without XDG_RUNTIME_DIR (and
/// without an absolute WAYLAND_DISPLAY) no compositor can be reached at all.
bool IsWaylandReachable() {
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (runtimeFolder && runtimeFolder[0] == '/') || (display && display[0] == '/');
}

/// Starts SDL's video subsystem on the first driver that finds a display, in SDL's own order. A
/// driver the user named (SDL_VIDEODRIVER) is left alone; otherwise an unreachable Wayland is left
/// out of the search, so it cannot print on the game's console.
bool StartVideoSubsystem() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || IsWaylandReachable()) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::string otherDrivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string_view name = SDL_GetVideoDriver(index);
        if (name == "wayland") continue;
        if (!otherDrivers.empty()) otherDrivers += ',';
        otherDrivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, otherDrivers.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

std::string InitOffscreen() {
    // Overrides SDL_VIDEODRIVER too: "dummy" (the tests' setting) has no OpenGL at all.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Back to SDL_VIDEODRIVER, so a later window without allowOffscreen still needs a display.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started ? std::string() : std::string("No display available: ") + SDL_GetError();
}

/// Takes one reference on SDL's video subsystem and its OpenGL library that is never given back,
/// so both stay for the whole process once a window has opened: Mesa's drivers do not unload
/// cleanly (their one-time allocations would be lost) and loading one for each window is slow.
bool KeepVideoLoaded() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0; }

/// Mesa's software renderer allocates and frees large blocks every frame. With glibc's defaults
/// each free hands the top of the heap back to the system and the next frame faults those pages
/// in again: measured, 40% of a frame of 5,000 tufts. The heap keeps freed memory instead (up to
/// a bound) and big blocks come from it rather than from fresh mappings.
bool KeepFreedMemory() {
    constexpr int KeptBytes = 256 << 20;
    constexpr int LargestHeapBlock = 32 << 20;
    return mallopt(M_TRIM_THRESHOLD, KeptBytes) == 1 && mallopt(M_MMAP_THRESHOLD, LargestHeapBlock) == 1;
}

/// The heap the game fills between opening its window and showing its first frame (the boot, the
/// level, Mesa's shader compiles: some 30 MB), faulted in beforehand on a thread of its own while
/// the video subsystem starts. The first touch of each page costs the thread that makes it a page
/// fault: measured, 8,100 of them on the main thread from the window to the first lawn frame, 2,600
/// with this. The block is taken from the heap and given back once the window is open, where the
/// heap keeps it (KeepFreedMemory) for the allocations that follow.
class PrefaultedHeap {
public:
    PrefaultedHeap() : block_(static_cast<char*>(std::malloc(Bytes))) {
        if (!block_) return;
        try {
            toucher_ = std::thread([block = block_] {
                const auto pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
                volatile char* const pages = block;
                for (size_t at = 0; at < Bytes; at += pageBytes) pages[at] = 0;
            });
        } catch (const std::system_error&) {
            // No thread to spare: the pages fault in where they are first used, as they would anyway.
        }
    }
    ~PrefaultedHeap() {
        if (toucher_.joinable()) toucher_.join();
        std::free(block_);
    }
    PrefaultedHeap(const PrefaultedHeap&) = delete;
    PrefaultedHeap& operator=(const PrefaultedHeap&) = delete;

private:
    /// Below the largest block the heap serves (KeepFreedMemory), which larger ones bypass.
    static constexpr size_t Bytes = 28u << 20;
    char* block_;
    std::thread toucher_;
};

/// Where Mesa looks for its drivers by default: the "dri" folder beside its GLX library (`vendor`,
/// loaded). Empty when LIBGL_DRIVERS_PATH names other folders: Mesa then searches those itself, and
/// nothing is loaded here from a path the environment gives.
std::filesystem::path MesaDriverFolder(void* vendor) {
    if (const char* given = std::getenv("LIBGL_DRIVERS_PATH"); given && given[0] != '\0') return {};
    link_map* library = nullptr;
    if (dlinfo(vendor, RTLD_DI_LINKMAP, &library) != 0 || !library || !library->l_name) return {};
    return std::filesystem::path(library->l_name).parent_path() / "dri";
}

/// Loads the OpenGL libraries the first window needs: the GL front, Mesa's GLX library and its
/// driver (one file for every Mesa driver name, with the shader compiler behind it). Run on a
/// thread of its own while the video subsystem starts on the caller's, it takes loading and
/// relocating them (half of a window's opening) off the caller: SDL and Mesa then find them loaded.
/// Where there is no Mesa nothing loads and SDL goes its own way. They stay loaded, as the driver
/// does anyway (KeepVideoLoaded).
void LoadGlLibraries() {
    dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!vendor) return;
    const std::filesystem::path folder = MesaDriverFolder(vendor);
    if (!folder.empty()) dlopen((folder / "swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

/// The game's windows take keys and pointers but never typed text, so the X input method that SDL
/// opens with its video subsystem needs no compose table (the sequences that type accented
/// letters): reading the locale's, 5,700 lines a character at a time, was a fifth of SDL's video
/// start. A compose file the user names is left alone. Set before the window's own threads start,
/// so that none of them reads the environment while it changes.
void LeaveOutComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

/// Whether a window with OpenGL may open at all, so that loading its libraries is worth it: not on
/// SDL's "dummy" driver (the tests' setting), and only with a display to reach or the offscreen
/// driver allowed.
bool MayShowOpenGl(bool allowOffscreen) {
    if (allowOffscreen) return true;
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && std::string_view(driver) == "dummy") return false;
    const char* display = std::getenv("DISPLAY");
    return (display && display[0] != '\0') || IsWaylandReachable();
}

/// Starts SDL's video subsystem on a driver that can show OpenGL; an error text when none fits.
std::string InitVideo(bool allowOffscreen) {
    if (!StartVideoSubsystem())
        return allowOffscreen ? InitOffscreen() : std::string("No display available: ") + SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver();
    const bool usable = driver == "offscreen" ? allowOffscreen || DriverWasRequested(driver) : driver != "dummy";
    if (usable) return {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (allowOffscreen) return InitOffscreen();
    return "No display available: SDL found only its " + driver + " video driver";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, WindowError& error) {
    // Once, before the first window opens.
    [[maybe_unused]] static const bool isMemoryKept = KeepFreedMemory();
    // Once, before the first window that may show: the libraries load and the heap faults in while
    // the video subsystem starts.
    static bool isFirstShowingWindowPrepared = false;
    std::thread glLibraries;
    std::optional<PrefaultedHeap> heap;
    if (!isFirstShowingWindowPrepared && MayShowOpenGl(settings.allowOffscreen)) {
        isFirstShowingWindowPrepared = true;
        LeaveOutComposeTable();
        heap.emplace();
        try {
            glLibraries = std::thread(LoadGlLibraries);
        } catch (const std::system_error&) {
            // No thread to spare: SDL loads them itself, as it would anyway.
        }
    }
    error = {.noDisplay = true, .text = InitVideo(settings.allowOffscreen)};
    if (glLibraries.joinable()) glLibraries.join();
    heap.reset();
    if (!error.text.empty()) return nullptr;
    error = {};
    // Once, when the first window opens.
    [[maybe_unused]] static const bool isDriverKept = KeepVideoLoaded();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        error.text = "Cannot open a window of " + std::to_string(settings.width) + " x " +
                     std::to_string(settings.height) + " on the " + SDL_GetCurrentVideoDriver() +
                     " display: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error.text = std::string("Cannot create an OpenGL 3.3 core context on the ") + SDL_GetCurrentVideoDriver() +
                     " display: " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync && !IsSoftwareRenderer() ? 1 : 0);
    Log::Debug(std::string("Window opened: ") + SDL_GetCurrentVideoDriver() + ", " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& callback) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) callback(event);
}

int Window::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int Window::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

int Window::width() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int Window::height() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

std::string Window::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
