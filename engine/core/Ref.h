#pragma once
// Checked handle to a scene object: the object's slot and that slot's generation in the world's
// slot table. It reads as null once the object is gone, also when a later object took the same
// slot or address, so whatever outlives a frame (fields, routines, callbacks) never dangles.
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : ObjectHandle{}) {}

    T* get() const { return static_cast<T*>(World::Find(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    /// True when the handle was never given an object; one whose object is gone reads as null but
    /// is not empty.
    bool IsEmpty() const { return handle_.generation == 0; }

private:
    ObjectHandle handle_;
};

}  // namespace engine
