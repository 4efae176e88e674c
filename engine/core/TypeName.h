#pragma once
// Simple (namespace-free) class names, the names components and singleton hosts are known by.
#include <string>
#include <typeinfo>

namespace engine {

/// "rkFW::TimerManager" -> "TimerManager"; template arguments are kept.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace engine
