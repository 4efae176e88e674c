/*
 * Keeps one combined handler per event name and passes the caller's argument object to it by
 * reference.
 */
#include "framework/core/SimpleEvent.h"

namespace rkFW {

// Indexing creates the entry on first use; the other methods use find, so unknown names add
// nothing.
void SimpleEvent::AddEvent(const std::string& eventName, Handler handler) { dictEvent[eventName].Add(std::move(handler)); }

void SimpleEvent::DeleteEvent(const std::string& eventName, const Handler& handler) {
    auto found = dictEvent.find(eventName);
    if (found != dictEvent.end()) found->second.Remove(handler);
}

void SimpleEvent::Invoke(const std::string& eventName, SimpleEventArgs& eventArgs) {
    auto found = dictEvent.find(eventName);
    if (found != dictEvent.end()) found->second.Invoke(eventArgs);
}

}  // namespace rkFW
