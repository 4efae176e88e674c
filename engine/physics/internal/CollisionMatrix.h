#pragma once
// Which of the 32 layers collide with which; by default every layer collides with every layer.
#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    /// Layers are 0..31.
    bool Collides(int a, int b) const { return (masks_[static_cast<size_t>(a)] >> b & 1u) != 0; }
    /// The layers that layer `layer` collides with, one bit per layer.
    uint32_t MaskOf(int layer) const { return masks_[static_cast<size_t>(layer)]; }
    /// Symmetric: a with b is b with a.
    void SetCollides(int a, int b, bool collides) {
        Set(a, b, collides);
        Set(b, a, collides);
    }

private:
    std::array<uint32_t, 32> masks_ = Filled();

    void Set(int layer, int other, bool collides) {
        uint32_t bit = 1u << other;
        masks_[static_cast<size_t>(layer)] = collides ? (masks_[static_cast<size_t>(layer)] | bit)
                                                      : (masks_[static_cast<size_t>(layer)] & ~bit);
    }
    static std::array<uint32_t, 32> Filled() {
        std::array<uint32_t, 32> masks;
        masks.fill(~0u);
        return masks;
    }
};

}  // namespace engine
