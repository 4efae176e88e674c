#pragma once
// One object per derived class T outside the scene graph, created on first read of Instance().
// The object belongs to the engine context (see engine::EngineContext): each application has its
// own, made afresh and destroyed with it; outside an application (tools, tests of plain code) the
// detached context of the process holds it until the process ends. Creation is thread-safe
// (double-checked under a per-class lock of the context); reads after creation take no lock.
// Dispose() only forgets the object: whoever still holds it may keep using it while the context
// lasts.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineContext.h"
#include "framework/core/ISingleton.h"

namespace rkFW {

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        Slot& slot = engine::EngineContext::Current().Get<Slot>();
        if (T* existing = slot.instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(slot.syslock);
        if (T* existing = slot.instance.load(std::memory_order_relaxed)) return *existing;
        // A throwing constructor leaves the slot empty; the lock is released on the way out.
        auto created = std::make_unique<T>();
        T* raw = created.get();
        slot.kept.push_back(std::move(created));
        slot.instance.store(raw, std::memory_order_release);
        return *raw;
    }

    void Dispose() override {
        if (Slot* slot = engine::EngineContext::Current().Find<Slot>())
            slot->instance.store(nullptr, std::memory_order_release);
    }

protected:
    Singleton() = default;

private:
    /// T's slot in one context.
    struct Slot {
        std::atomic<T*> instance{nullptr};
        std::mutex syslock;
        /// Every object made, the forgotten ones too: references handed out by Instance() must not
        /// dangle after a Dispose(). They go with the context.
        std::vector<std::unique_ptr<T>> kept;
    };
};

}  // namespace rkFW
