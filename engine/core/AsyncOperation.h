#pragma once
// Progress of work that finishes on a later frame (scene loads, resource loads, web requests).
// Routines can co_await a std::shared_ptr to one.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    /// Scene loads only: while false, loading holds at progress 0.9 and the scene is not activated.
    bool allowSceneActivation = true;

    /// Runs `callback` once the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    /// Called by the producer of the work.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete();

private:
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
