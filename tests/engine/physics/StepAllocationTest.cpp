// Once its buffers have grown, a physics step allocates nothing from the heap: not for the step's
// trigger overlaps, nor for delivering enters and exits, nor for the movers it refreshes. Counted
// through this program's global operator new, which every test here then goes through.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace {
std::atomic<uint64_t> heapAllocations{0};
}  // namespace

// Every plain form, so that each new meets its own delete (the address sanitizer checks pairs).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++heapAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

using namespace engine;
using namespace physics_test;

namespace {

constexpr float Step = 1.0f / 60.0f;

/// Hears every touch, as a tuft does, without allocating.
class Toucher : public Behaviour {
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST(StepAllocationTest, AMowerCrossingTuftsAllocatesNothingPerStep) {
    Application app;
    constexpr int rows = 3;
    constexpr int columns = 200;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            GameObject* tuft =
                MakeObject("tuft", {static_cast<float>(column) * 0.5f, 0, static_cast<float>(row) * 0.5f});
            AddBox(tuft, {0.4f, 0.4f, 0.4f}, true);
            tuft->AddComponent<Toucher>();
        }
    GameObject* mower = MakeObject("mower", {0, 0, 0.5f});
    AddSphere(mower, 0.6f, true);
    AddBody(mower, true);
    auto* mowerEars = mower->AddComponent<Toucher>();
    PhysicsWorld& world = *PhysicsWorld::Current();
    auto stepTo = [&](int step) {
        mower->transform().SetPosition({0.1f * static_cast<float>(step), 0, 0.5f});
        world.Step(Step);
    };
    for (int step = 0; step < 100; ++step) stepTo(step);  // the buffers grow to their size

    const uint64_t before = heapAllocations;
    const int enters = mowerEars->enters;
    const int exits = mowerEars->exits;
    for (int step = 100; step < 200; ++step) stepTo(step);
    EXPECT_EQ(heapAllocations - before, 0u);
    // Ten units: twenty columns of three tufts met, and as many left.
    EXPECT_EQ(mowerEars->enters - enters, 60);
    EXPECT_EQ(mowerEars->exits - exits, 60);
}

}  // namespace
