#pragma once
// Checked handle to a scene object: reads as null once the object has been destroyed, so routines
// and callbacks that outlive a frame never dangle.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : cell_(object ? object->Cell() : nullptr) {}

    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace engine
