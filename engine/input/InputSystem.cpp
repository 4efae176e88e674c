/*
 * Gathers pointer events between simulation steps and turns them into the frame state that a step
 * reads. SDL events and Queue fill a queue, while UseScript installs events that fall due by step
 * number. BeginFrame, registered for the Input stage, clears the previous step's button edges,
 * then applies the queue and after it the script events that are due. An applied event goes to the
 * recorder, if there is one, before it changes the touch and button state.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {

InputSystem& InputSystem::Current() {
    Application* application = Application::Current();
    // Callers that change the input state get an exception without an Application, whereas
    // CurrentFrame and Recorder return null so that reading stays possible.
    if (!application) throw std::logic_error("input needs a running Application");
    return application->context().Get<InputSystem>();
}

// The callback captures this object, so the stage must not run after the object is destroyed.
InputSystem::InputSystem() { Application::Current()->RegisterStage(FrameStage::Input, [this] { BeginFrame(); }); }

const InputSystem::FrameState* InputSystem::CurrentFrame() {
    Application* application = Application::Current();
    const InputSystem* system = application ? application->context().Find<InputSystem>() : nullptr;
    return system ? &system->frame_ : nullptr;
}

void InputSystem::Queue(const PointerEvent& event) { Current().queued_.push_back(event); }

void InputSystem::Record(std::unique_ptr<InputRecorder> recorder) { Current().recorder_ = std::move(recorder); }

InputRecorder* InputSystem::Recorder() {
    Application* application = Application::Current();
    const InputSystem* system = application ? application->context().Find<InputSystem>() : nullptr;
    return system ? system->recorder_.get() : nullptr;
}

void InputSystem::SetScreenSize(int width, int height) {
    InputSystem& system = Current();
    system.screenWidth_ = width;
    system.screenHeight_ = height;
}

bool InputSystem::LoadScript(const std::string& path) {
    std::optional<InputScript> script = InputScript::Load(path);
    if (!script) return false;
    UseScript(*script);
    return true;
}

void InputSystem::UseScript(const InputScript& script) {
    InputSystem& system = Current();
    // The steps are copied, so the script need not outlive this call. Events for steps already
    // past are applied together in the next input phase.
    system.script_ = script.steps();
    system.nextStep_ = 0;
}

// Window coordinates count y down from the top edge, so y is flipped: at a height of 600, y 200
// becomes 400.
Vector2 InputSystem::FromWindow(float x, float y) const { return {x, static_cast<float>(screenHeight_) - y}; }

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    InputSystem& system = Current();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Those are
            // dropped, because the finger cases below would otherwise queue the same touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            system.queued_.push_back(
                {.action = event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                 .device = PointerDevice::Mouse,
                 .position =
                     system.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            system.queued_.push_back({.action = PointerAction::Move,
                                      .device = PointerDevice::Mouse,
                                      .position = system.FromWindow(static_cast<float>(event.motion.x),
                                                                    static_cast<float>(event.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (event.type == SDL_FINGERDOWN) {
                // Only the first finger is followed; others are ignored until it lifts.
                if (system.followedFinger_) return;
                system.followedFinger_ = finger.fingerId;
            } else if (system.followedFinger_ != finger.fingerId) {
                // An empty followedFinger_ differs from any id, so a finger still down after the
                // followed one lifts stays ignored until it touches again.
                return;
            }
            PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                : PointerAction::Move;
            if (action == PointerAction::Up) system.followedFinger_.reset();
            // SDL gives finger positions as fractions of the window, so they are scaled to pixels
            // first: 0.25 across a width of 800 is 200.
            system.queued_.push_back(
                {.action = action,
                 .device = PointerDevice::Touch,
                 .position = system.FromWindow(finger.x * static_cast<float>(system.screenWidth_),
                                               finger.y * static_cast<float>(system.screenHeight_))});
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetScreenSize(event.window.data1, event.window.data2);
            return;
        default:
            return;
    }
}

void InputSystem::BeginFrame() {
    frame_.pressed = false;
    frame_.released = false;
    // A touch marked Ended has been visible for one step and is removed now. One that still has to
    // end shows Ended in this step, and others fall back to Stationary until an event moves them.
    if (frame_.touch) {
        if (frame_.touch->phase == TouchPhase::Ended) {
            frame_.touch.reset();
        } else if (touchEndsNextFrame_) {
            frame_.touch->phase = TouchPhase::Ended;
            touchEndsNextFrame_ = false;
        } else {
            frame_.touch->phase = TouchPhase::Stationary;
        }
    }
    // The recorder must learn the step number before Apply records the step's events.
    if (recorder_) recorder_->BeginStep(Time::frameCount());
    // The queue is emptied before its events are applied, so the next step starts with a fresh
    // one.
    for (const PointerEvent& event : std::exchange(queued_, {})) Apply(event);
    while (nextStep_ < script_.size() && script_[nextStep_].frame <= Time::frameCount())
        Apply(script_[nextStep_++].event);
}

void InputSystem::Apply(const PointerEvent& event) {
    if (recorder_) recorder_->Record(event);
    // On a touch screen the first finger is also the primary mouse button.
    if (event.device == PointerDevice::Touch) ApplyToTouch(event);
    ApplyToButton(event);
}

void InputSystem::ApplyToButton(const PointerEvent& event) {
    if (event.position) frame_.position = *event.position;
    // The held checks make a repeated Down or a stray Up change nothing but the position. A Down
    // and an Up in one step leave held false with both pressed and released set.
    if (event.action == PointerAction::Down && !frame_.held) {
        frame_.held = true;
        frame_.pressed = true;
    } else if (event.action == PointerAction::Up && frame_.held) {
        frame_.held = false;
        frame_.released = true;
    }
}

void InputSystem::ApplyToTouch(const PointerEvent& event) {
    if (event.action == PointerAction::Down) {
        // A Down without a position starts where the pointer last was. It replaces an earlier
        // touch, so a pending end is cancelled below.
        frame_.touch = Touch{.position = event.position.value_or(frame_.position), .phase = TouchPhase::Began};
        touchEndsNextFrame_ = false;
        return;
    }
    bool down = frame_.touch && frame_.touch->phase != TouchPhase::Ended && !touchEndsNextFrame_;
    if (!down) return;
    Touch& touch = *frame_.touch;
    if (event.action == PointerAction::Move) {
        // A move in the step of the Down leaves the phase at Began, so that the start stays
        // visible; the position is still updated below.
        if (event.position && *event.position != touch.position && touch.phase != TouchPhase::Began)
            touch.phase = TouchPhase::Moved;
    } else if (touch.phase == TouchPhase::Began) {
        // A tap within step 10 keeps Began for that step; BeginFrame shows Ended in step 11 and
        // removes the touch in step 12.
        touchEndsNextFrame_ = true;
    } else {
        touch.phase = TouchPhase::Ended;
    }
    if (event.position) touch.position = *event.position;
}

}  // namespace engine
