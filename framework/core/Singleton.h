#pragma once
// One object per derived class T outside the scene graph, created on first read of Instance().
// Creation is thread-safe (double-checked under a per-class lock); reads after creation take no
// lock. Dispose() only forgets the object: whoever still holds it may keep using it.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/ISingleton.h"

namespace rkFW {

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (T* existing = instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(syslock);
        if (T* existing = instance.load(std::memory_order_relaxed)) return *existing;
        // A throwing constructor leaves the slot empty; the lock is released on the way out.
        auto created = std::make_shared<T>();
        T* raw = created.get();
        Keep(std::move(created));
        instance.store(raw, std::memory_order_release);
        return *raw;
    }

    void Dispose() override { instance.store(nullptr, std::memory_order_release); }

    /// Disposes the object if one was created, through T's own Dispose; never creates one. For
    /// tests and benchmarks that start from a fresh singleton, where building one only to throw it
    /// away would run its constructor's work (and say what it says).
    static void DisposeExisting() {
        if (T* existing = instance.load(std::memory_order_acquire)) existing->Dispose();
    }

protected:
    Singleton() = default;

private:
    // Forgotten objects stay valid for their holders until the process ends (references handed
    // out by Instance() must not dangle after a Dispose()).
    static void Keep(std::shared_ptr<T> object) {
        static std::vector<std::shared_ptr<T>> kept;
        kept.push_back(std::move(object));
    }

    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex syslock;
};

}  // namespace rkFW
