#pragma once
// Which per-frame hooks (Start, Update, LateUpdate, OnGUI) and trigger messages a behaviour class
// overrides, read from its type when it is created, so that the world visits a behaviour only in
// the passes it takes part in (a behaviour that overrides none of them costs nothing per frame),
// and the physics world hands a trigger's enters and exits only to the behaviours that hear them.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;
class Collider;

/// The frame's passes over behaviours; the world keeps one list per pass, in creation order.
enum class FramePass : uint8_t { Start, Update, LateUpdate, OnGUI, Routines };
inline constexpr size_t framePassCount = 5;

class FrameHooks {
public:
    /// Every hook: what a behaviour takes part in when its type was not seen at creation.
    static constexpr FrameHooks All() {
        return FrameHooks(Bit(FramePass::Start) | Bit(FramePass::Update) | Bit(FramePass::LateUpdate) |
                          Bit(FramePass::OnGUI) | triggerBit);
    }

    /// The hooks T (a Behaviour) or one of its bases below Behaviour overrides. A hook that T
    /// declares protected or private cannot be named here, and counts as overridden.
    template <class T>
    static constexpr FrameHooks Of() {
        unsigned bits = 0;
        if constexpr (requires { &T::Start; }) {
            if (Overrides<decltype(&T::Start)>()) bits |= Bit(FramePass::Start);
        } else {
            bits |= Bit(FramePass::Start);
        }
        if constexpr (requires { &T::Update; }) {
            if (Overrides<decltype(&T::Update)>()) bits |= Bit(FramePass::Update);
        } else {
            bits |= Bit(FramePass::Update);
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (Overrides<decltype(&T::LateUpdate)>()) bits |= Bit(FramePass::LateUpdate);
        } else {
            bits |= Bit(FramePass::LateUpdate);
        }
        if constexpr (requires { &T::OnGUI; }) {
            if (Overrides<decltype(&T::OnGUI)>()) bits |= Bit(FramePass::OnGUI);
        } else {
            bits |= Bit(FramePass::OnGUI);
        }
        if constexpr (requires { &T::OnTriggerEnter; }) {
            if (OverridesMessage<decltype(&T::OnTriggerEnter)>()) bits |= triggerBit;
        } else {
            bits |= triggerBit;
        }
        if constexpr (requires { &T::OnTriggerExit; }) {
            if (OverridesMessage<decltype(&T::OnTriggerExit)>()) bits |= triggerBit;
        } else {
            bits |= triggerBit;
        }
        return FrameHooks(bits);
    }

    /// Whether the behaviour takes part in `pass` (Routines: never by type, only while it runs some).
    constexpr bool Has(FramePass pass) const { return (bits_ & Bit(pass)) != 0; }
    /// Start runs before a behaviour's first Update, LateUpdate or OnGUI, so any hook needs it.
    constexpr bool NeedsStart() const { return (bits_ & ~triggerBit) != 0; }
    /// Whether the class overrides OnTriggerEnter or OnTriggerExit.
    constexpr bool HearsTriggers() const { return (bits_ & triggerBit) != 0; }

private:
    static constexpr unsigned Bit(FramePass pass) { return 1u << static_cast<unsigned>(pass); }
    // Above the passes' bits.
    static constexpr unsigned triggerBit = 1u << framePassCount;
    /// A hook reached through a pointer of type Found was declared below Behaviour.
    template <class Found>
    static constexpr bool Overrides() {
        return !std::is_same_v<Found, void (Behaviour::*)()>;
    }
    template <class Found>
    static constexpr bool OverridesMessage() {
        return !std::is_same_v<Found, void (Behaviour::*)(Collider&)>;
    }

    constexpr explicit FrameHooks(unsigned bits) : bits_(static_cast<uint8_t>(bits)) {}
    uint8_t bits_;
};

}  // namespace engine
