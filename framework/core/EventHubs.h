#pragma once
// The process-wide hub addressed by enumerators of any enumeration: under one key, handlers of
// zero to eight arguments are kept apart by their exact parameter list, one combined handler per
// parameter list. Equal numbers of different enumerations are different keys.
#include <algorithm>
#include <any>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace rkFW {

class EventHubs : public Singleton<EventHubs> {
public:
    /// Appends the handler to the key's combined handler of its parameter list (a second
    /// registration runs twice). An empty handler is ignored.
    template <class E, class... Args>
        requires std::is_enum_v<E> && (sizeof...(Args) <= 8)
    void AddEvent(E key, engine::Delegate<void(Args...)> handler) {
        if (!handler) return;
        const EventKey eventKey = MakeKey(key);
        CheckDict(eventKey, Signature<Args...>());
        AddDelegate<Args...>(eventKey, std::move(handler));
    }

    /// Removes the last equal occurrence; a parameter list left without handlers is dropped, and
    /// so is a key left without any.
    template <class E, class... Args>
        requires std::is_enum_v<E> && (sizeof...(Args) <= 8)
    void RemoveEvent(E key, const engine::Delegate<void(Args...)>& handler) {
        RemoveDelegate<Args...>(MakeKey(key), handler);
    }

    /// Calls the key's handlers whose parameter list is exactly the argument types, deduced from
    /// the arguments by value or named explicitly (Invoke<const std::string&>(key, text)).
    /// Handlers added or removed during the call take effect from the next one; a throwing
    /// handler ends the call and its error reaches the caller.
    template <class... Args, class E>
        requires std::is_enum_v<E> && (sizeof...(Args) <= 8)
    void Invoke(E key, Args... args) {
        if (std::optional<engine::Event<void(Args...)>> combined = GetDelegate<Args...>(MakeKey(key)))
            combined->Invoke(args...);
    }

    /// True while the key has at least one handler.
    template <class E>
        requires std::is_enum_v<E>
    bool HasEvent(E key) const {
        return eventTypeDict.count(MakeKey(key)) != 0;
    }

private:
    struct EventKey {
        std::type_index enumeration;
        long long value;
        bool operator<(const EventKey& other) const {
            return std::tie(enumeration, value) < std::tie(other.enumeration, other.value);
        }
    };

    template <class E>
    static EventKey MakeKey(E key) {
        return {std::type_index(typeid(E)), static_cast<long long>(static_cast<std::underlying_type_t<E>>(key))};
    }
    template <class... Args>
    static std::type_index Signature() {
        return std::type_index(typeid(void(Args...)));
    }

    void CheckDict(const EventKey& key, std::type_index signature) {
        std::vector<std::type_index>& signatures = eventTypeDict[key];
        eventDict.try_emplace(key);
        if (std::find(signatures.begin(), signatures.end(), signature) == signatures.end())
            signatures.push_back(signature);
    }

    /// The key's combined handler of this parameter list, or null.
    template <class... Args>
    engine::Event<void(Args...)>* FindCombined(const EventKey& key) {
        auto found = eventDict.find(key);
        if (found == eventDict.end()) return nullptr;
        for (std::any& combined : found->second)
            if (auto* event = std::any_cast<engine::Event<void(Args...)>>(&combined)) return event;
        return nullptr;
    }

    template <class... Args>
    void AddDelegate(const EventKey& key, engine::Delegate<void(Args...)> handler) {
        if (engine::Event<void(Args...)>* combined = FindCombined<Args...>(key)) {
            combined->Add(std::move(handler));
        } else {
            eventDict[key].emplace_back(engine::Event<void(Args...)>(std::move(handler)));
        }
    }

    template <class... Args>
    void RemoveDelegate(const EventKey& key, const engine::Delegate<void(Args...)>& handler) {
        auto types = eventTypeDict.find(key);
        if (types == eventTypeDict.end()) return;
        std::vector<std::type_index>& signatures = types->second;
        auto signature = std::find(signatures.begin(), signatures.end(), Signature<Args...>());
        if (signature == signatures.end()) return;
        engine::Event<void(Args...)>* combined = FindCombined<Args...>(key);
        if (!combined) return;
        combined->Remove(handler);
        if (!combined->empty()) return;
        std::vector<std::any>& handlers = eventDict[key];
        handlers.erase(std::find_if(handlers.begin(), handlers.end(), [combined](std::any& entry) {
            return std::any_cast<engine::Event<void(Args...)>>(&entry) == combined;
        }));
        signatures.erase(signature);
        if (handlers.empty()) {
            eventDict.erase(key);
            eventTypeDict.erase(types);
        }
    }

    /// A copy of the key's combined handler of this parameter list: a handler may remove the
    /// last handler of its list, which erases the stored one while the copy runs.
    template <class... Args>
    std::optional<engine::Event<void(Args...)>> GetDelegate(const EventKey& key) {
        auto types = eventTypeDict.find(key);
        if (types == eventTypeDict.end()) return std::nullopt;
        const std::vector<std::type_index>& signatures = types->second;
        if (std::find(signatures.begin(), signatures.end(), Signature<Args...>()) == signatures.end())
            return std::nullopt;
        if (engine::Event<void(Args...)>* combined = FindCombined<Args...>(key)) return *combined;
        return std::nullopt;
    }

    std::map<EventKey, std::vector<std::type_index>> eventTypeDict;
    std::map<EventKey, std::vector<std::any>> eventDict;
};

}  // namespace rkFW
