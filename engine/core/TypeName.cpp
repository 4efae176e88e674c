#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespace of the outermost name only (before any template argument list).
    size_t templateStart = full.find('<');
    std::string head = full.substr(0, templateStart);
    size_t scope = head.rfind("::");
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace engine
