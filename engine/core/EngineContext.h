#pragma once
// Everything the engine, the framework and the game keep for one run of the game: the world's
// bookkeeping, the subsystems (physics, input, tweens, rendering, the UI's routing and drawing,
// the screen, the resource cache) and the singletons. Each kind of state is an object of its own
// type in a typed slot, made on first use and owned by the context, so that a module keeps its
// state private (a type of its own .cpp) and still ends with the run instead of with the process.
//
// The running Application owns one (see Application for the order of its teardown). Outside an
// Application, code reaches the detached context: the process's own, for tools and tests that read
// tables, load resources or build objects without a frame loop. It lives until the process ends
// and never mixes with an Application's: state made there is not seen by a later application.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class EngineContext {
public:
    /// Most kinds of state one process can hold in contexts; one more is a bug (std::logic_error).
    static constexpr size_t slotCapacity = 512;

    EngineContext() = default;
    /// Clear().
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The running Application's context, else the detached one.
    static EngineContext& Current();

    /// This context's T, default-constructed on first use. Safe to call from several threads at
    /// once (one T is made); reads after the first take no lock. T's constructor may itself use the
    /// context: what it makes is older, so it is destroyed after T.
    template <class T>
    T& Get() {
        const size_t slot = SlotOf<T>();
        if (void* object = objects_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(object);
        return *static_cast<T*>(Make(slot, &Create<T>, &Destroy<T>));
    }

    /// This context's T when one was made, else null; never makes one.
    template <class T>
    T* Find() const {
        return static_cast<T*>(objects_[SlotOf<T>()].load(std::memory_order_acquire));
    }

    /// Destroys every object of the context, newest first; an object made by a destructor on the
    /// way is destroyed in turn. The context is empty and usable afterwards.
    void Clear();

private:
    using Deleter = void (*)(void*);
    struct Made {
        size_t slot;
        Deleter destroy;
    };

    template <class T>
    static void* Create() {
        return new T();
    }
    template <class T>
    static void Destroy(void* object) {
        delete static_cast<T*>(object);
    }

    /// The slot of T, the same in every context: slots are numbered in the order the process first
    /// asks for their types.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot();

    void* Make(size_t slot, void* (*create)(), Deleter destroy);

    std::array<std::atomic<void*>, slotCapacity> objects_{};
    /// In the order the objects were made.
    std::vector<Made> made_;
    /// Held while an object is made, so two threads make one; recursive, since a constructor may
    /// ask the context for what it needs.
    std::recursive_mutex making_;
};

}  // namespace engine
