/*
 * Opens a shared library at run time and looks up its symbols, turning failures into readable
 * messages.
 */
#include "engine/core/SystemLibrary.h"

#include <dlfcn.h>

namespace engine {

SystemLibrary::SystemLibrary(const char* name, const char* package, const char* purpose)
    : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)), name_(name), purpose_(purpose) {
    if (!handle_)
        error_ = std::string(purpose) + " need the system's " + name + " (Debian: " + package + "): " + dlerror();
}

void* SystemLibrary::Address(const char* symbol) {
    // error_ keeps the constructor's message, so the reason the open failed is still reported.
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, symbol);
    if (!address)
        error_ = std::string("the system's ") + name_ + " lacks an entry point " + purpose_ + " need: " + dlerror();
    return address;
}

}  // namespace engine
