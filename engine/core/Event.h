#pragma once
// A combined (multicast) handler: adding appends (duplicates kept), removing takes away the last
// equal occurrence, and invoking calls a snapshot in order, so handlers added or removed during a
// call take effect from the next one. An exception from a handler ends the call and propagates.
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(Handler handler) { Add(std::move(handler)); }

    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    /// Removes the last occurrence of an equal handler; nothing happens when there is none.
    void Remove(const Handler& handler) {
        auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }
    const std::vector<Handler>& handlers() const { return handlers_; }
    bool operator==(const Event& other) const { return handlers_ == other.handlers_; }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
