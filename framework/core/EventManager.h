#pragma once
// The process-wide event bus addressed by event name: payload-free events with combined handlers
// (duplicates run twice, a dispatch calls the handlers as they stood when it began), and a typed
// channel per payload type served by EventListener<T>.
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "framework/core/EventListener.h"
#include "framework/core/ISingleton.h"
#include "framework/core/Singleton.h"

namespace rkFW {

class EventManager : public Singleton<EventManager> {
public:
    using Handler = engine::Delegate<void()>;

    /// Appends the handler to the name's combined handler (a second registration runs twice).
    void RegisterEvent(const std::string& eventName, Handler handler);
    /// Removes the last equal occurrence; the name's entry stays, possibly empty.
    void RemoveEvent(const std::string& eventName, const Handler& handler);
    /// Calls the name's handlers in registration order; a throwing handler ends the dispatch and
    /// its error reaches the caller.
    void InvokeEvent(const std::string& eventName);

    /// Registers on EventListener<T> and records that the bus handed that listener out.
    template <class T>
    void RegisterEvent(const std::string& eventName, engine::Delegate<void(T)> handler) {
        EventListener<T>& listener = EventListener<T>::Instance();
        listener.RegisterEvent(eventName, std::move(handler));
        dictListener.try_emplace(std::type_index(typeid(T)), &listener);
    }
    /// Forwards to EventListener<T> only when T was registered through the bus since the last
    /// Clear().
    template <class T>
    void RemoveEvent(const std::string& eventName, const engine::Delegate<void(T)>& handler) {
        if (dictListener.count(std::type_index(typeid(T)))) EventListener<T>::Instance().RemoveEvent(eventName, handler);
    }
    /// As RemoveEvent<T>. T is deduced from the value ("text" is a const char*; name the type,
    /// InvokeEvent<std::string>, to reach std::string handlers).
    template <class T>
    void InvokeEvent(const std::string& eventName, T value) {
        if (dictListener.count(std::type_index(typeid(T))))
            EventListener<T>::Instance().InvokeEvent(eventName, std::move(value));
    }

    /// Disposes every typed listener the bus handed out and forgets them; payload-free events
    /// are kept.
    void Clear();

private:
    std::unordered_map<std::string, engine::Event<void()>> localListener;
    std::map<std::type_index, ISingleton*> dictListener;
};

}  // namespace rkFW
