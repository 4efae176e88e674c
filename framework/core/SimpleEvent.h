#pragma once
// A small table of named events owned by whichever object needs one; every handler of a name
// receives the same SimpleEventArgs object. Combined handlers: duplicates run twice, and a
// dispatch calls the handlers as they stood when it began.
#include <string>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "framework/core/SimpleEventArgs.h"

namespace rkFW {

class SimpleEvent {
public:
    using Handler = engine::Delegate<void(SimpleEventArgs&)>;

    /// Appends the handler to the name's combined handler.
    void AddEvent(const std::string& eventName, Handler handler);
    /// Removes the last equal occurrence; the name's entry stays, possibly empty.
    void DeleteEvent(const std::string& eventName, const Handler& handler);
    /// Calls the name's handlers in registration order with `eventArgs`; a throwing handler ends
    /// the dispatch and its error reaches the caller.
    void Invoke(const std::string& eventName, SimpleEventArgs& eventArgs);

private:
    std::unordered_map<std::string, engine::Event<void(SimpleEventArgs&)>> dictEvent;
};

}  // namespace rkFW
