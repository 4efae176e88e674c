#pragma once
// The routine runner: a persistent scene object on which services start routines, so a routine
// outlives the object that asked for it and keeps running across scene changes. Routines can
// also be started by name from a registry of named routine factories, the runner's own routine
// methods, which every runner instance shares.
#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace rkFW {

class CoroutineTool : public MonoSingleton<CoroutineTool> {
public:
    /// Builds a named routine from the value given at start (empty when none was given).
    using RoutineFactory = std::function<engine::Routine(std::any value)>;

    /// Makes a routine startable by name; a second registration of the name replaces the first.
    static void RegisterRoutine(std::string methodName, RoutineFactory factory);

    /// Starts the routine on the runner; the handle stops it.
    engine::Coroutine DoCoroutine(engine::Routine routine);
    /// Starts the routine registered under the name, so that Stop(methodName) can stop it. An
    /// unknown name is logged and gives an empty handle.
    engine::Coroutine DoCoroutine(const std::string& methodName);
    /// As above, handing `value` to the routine's factory.
    engine::Coroutine DoCoroutine(const std::string& methodName, std::any value);

    /// Stops the routine started with this handle; a stale handle does nothing.
    void Stop(const engine::Coroutine& routine);
    /// Stops every routine started under the name.
    void Stop(const std::string& methodName);
    /// Stops every routine on the runner.
    void StopAll();

private:
    static inline std::map<std::string, RoutineFactory> routines;
};

}  // namespace rkFW
