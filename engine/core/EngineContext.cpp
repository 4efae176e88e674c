#include "engine/core/EngineContext.h"

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"

namespace engine {

EngineContext::~EngineContext() { Clear(); }

EngineContext& EngineContext::Current() {
    if (Application* application = Application::Current()) return application->context();
    // Never destroyed: what tools and plain tests leave in it ends with the process, and no
    // destructor of it runs after the libraries it uses have been torn down at exit.
    static EngineContext* const detached = new EngineContext();
    return *detached;
}

size_t EngineContext::NextSlot() {
    static std::atomic<size_t> next{0};
    const size_t slot = next.fetch_add(1);
    if (slot >= slotCapacity)
        throw std::logic_error("more than " + std::to_string(slotCapacity) + " kinds of engine context state");
    return slot;
}

void* EngineContext::Make(size_t slot, void* (*create)(), Deleter destroy) {
    std::lock_guard lock(making_);
    if (void* object = objects_[slot].load(std::memory_order_relaxed)) return object;
    // A throwing constructor leaves the slot empty.
    void* object = create();
    made_.push_back({slot, destroy});
    objects_[slot].store(object, std::memory_order_release);
    return object;
}

void EngineContext::Clear() {
    std::lock_guard lock(making_);
    while (!made_.empty()) {
        const Made last = made_.back();
        made_.pop_back();
        // Emptied before the destructor runs: a destructor that asks for its own kind again gets a
        // new object, destroyed in turn, never the one being destroyed.
        void* object = objects_[last.slot].exchange(nullptr, std::memory_order_acq_rel);
        last.destroy(object);
    }
}

}  // namespace engine
