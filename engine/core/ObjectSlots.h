#pragma once
// The table behind checked handles: every object holds one slot while it exists, and a slot's
// generation moves on each time it is freed, so a handle taken from an earlier holder never names
// a later one, even one built at the same address.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Names an object by its slot and the slot's generation when the object took it. The default
/// handle names nothing.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
};

class ObjectSlots {
public:
    /// Gives `object` a slot, reusing freed ones first; Object's constructor calls this.
    ObjectHandle Acquire(Object& object);
    /// Frees the slot `handle` took, so that every handle to it reads as gone; Object's destructor
    /// calls this.
    void Release(ObjectHandle handle);

    /// The object `handle` names, or null once that object is gone. Constant time.
    Object* Find(ObjectHandle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        // Generation 0 is never handed out, and a freed slot's generation has not been yet, so a
        // match means the slot still holds the handle's object.
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
