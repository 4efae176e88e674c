#pragma once
// The typed channel of the event bus for one payload type T: named lists of handlers that take
// one T. A handler is kept at most once per name. While a name's handlers are being invoked,
// changing that name's list is refused: the walk stops with an error at its next step.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/Singleton.h"

namespace rkFW {

template <class T>
class EventListener : public Singleton<EventListener<T>> {
public:
    using Handler = engine::Delegate<void(T)>;

    /// Appends the handler to the name's list unless an equal handler is already there.
    void RegisterEvent(const std::string& eventName, Handler handler) {
        std::shared_ptr<HandlerList>& list = eventDict[eventName];
        if (!list) list = std::make_shared<HandlerList>();
        if (!handler || Contains(list->handlers, handler)) return;
        list->handlers.push_back(std::move(handler));
        ++list->version;
    }

    /// Removes an equal handler from the name's list; the list stays, possibly empty.
    void RemoveEvent(const std::string& eventName, const Handler& handler) {
        auto found = eventDict.find(eventName);
        if (found == eventDict.end()) return;
        std::vector<Handler>& handlers = found->second->handlers;
        auto it = std::find(handlers.begin(), handlers.end(), handler);
        if (it == handlers.end()) return;
        handlers.erase(it);
        ++found->second->version;
    }

    /// Calls the name's handlers in list order with `value`. A handler that throws ends the walk
    /// and the error reaches the caller; so does std::logic_error when a handler registered or
    /// removed a handler of this name during the walk.
    void InvokeEvent(const std::string& eventName, T value) {
        auto found = eventDict.find(eventName);
        if (found == eventDict.end()) return;
        // Shared so that a Dispose() during the walk cannot free the list being walked.
        const std::shared_ptr<HandlerList> list = found->second;
        const uint64_t version = list->version;
        for (size_t index = 0;; ++index) {
            if (list->version != version) {
                throw std::logic_error("EventListener: the handlers of '" + eventName +
                                       "' were changed while they were being invoked");
            }
            if (index >= list->handlers.size()) return;
            // A copy: the handler may remove itself, which must not destroy it while it runs.
            const Handler handler = list->handlers[index];
            handler(value);
        }
    }

    /// Forgets every handler, then the listener itself: the next Instance() is a new, empty one.
    void Dispose() override {
        eventDict.clear();
        Singleton<EventListener<T>>::Dispose();
    }

private:
    struct HandlerList {
        std::vector<Handler> handlers;
        uint64_t version = 0;  // counts changes, so a walk can tell that its list changed
    };

    static bool Contains(const std::vector<Handler>& handlers, const Handler& handler) {
        return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
    }

    std::unordered_map<std::string, std::shared_ptr<HandlerList>> eventDict;
};

}  // namespace rkFW
