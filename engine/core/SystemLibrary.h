#pragma once
// A system library the engine opens when it is first needed instead of linking it: linked, the
// library and everything it needs are mapped at every start, before the first frame can show.
// Opened once and kept for the whole process, so its entry points stay valid.
#include <dlfcn.h>

namespace engine {

/// The entry point `name` of `library` (a dlopen handle) into `entry`; false when it lacks it.
template <typename Function>
bool FindEntryPoint(void* library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(library, name));
    return entry != nullptr;
}

}  // namespace engine
