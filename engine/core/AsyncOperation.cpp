/*
 * Holds completion callbacks until the work is done, then runs them in the order they were added.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (done_) return;
    progress_ = 1;
    done_ = true;
    // done_ is already set, so a callback that registers another runs it at once and never touches
    // this list.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
