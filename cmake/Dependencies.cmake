# Every library here is a Debian package installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# libcurl is opened at the first web transfer rather than linked (engine/net/internal/Libcurl.h):
# the engine takes its headers only.
add_library(lawnshot_curl_headers INTERFACE)
target_include_directories(lawnshot_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
# Likewise SDL_mixer is opened when the sound device first opens (engine/audio/internal/SdlMixer.h);
# only the audio tests, which look at the mixer's channels themselves, link it.
add_library(lawnshot_sdl2_mixer_headers INTERFACE)
target_include_directories(lawnshot_sdl2_mixer_headers INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
# Test servers only: Debian's cpp-httplib is a compiled library, not header-only.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
