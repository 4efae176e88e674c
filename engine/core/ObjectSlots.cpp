/*
 * Hands out table slots to objects and takes them back, reusing the last freed first.
 */
#include "engine/core/ObjectSlots.h"

namespace engine {

ObjectHandle ObjectSlots::Acquire(Object& object) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    slots_[index].object = &object;
    return {index, slots_[index].generation};
}

void ObjectSlots::Release(ObjectHandle handle) {
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // On wraparound the generation skips 0, which default handles carry: 4294967295 is followed by
    // 1.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

}  // namespace engine
