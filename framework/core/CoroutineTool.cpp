/*
 * Forwards to the coroutine calls of its base, adding a shared table that maps names to routine
 * factories.
 */
#include "framework/core/CoroutineTool.h"

#include "engine/core/Log.h"

namespace rkFW {

void CoroutineTool::RegisterRoutine(std::string methodName, RoutineFactory factory) {
    routines.insert_or_assign(std::move(methodName), std::move(factory));
}

engine::Coroutine CoroutineTool::DoCoroutine(engine::Routine routine) { return StartCoroutine(std::move(routine)); }

engine::Coroutine CoroutineTool::DoCoroutine(const std::string& methodName) { return DoCoroutine(methodName, std::any()); }

engine::Coroutine CoroutineTool::DoCoroutine(const std::string& methodName, std::any value) {
    auto found = routines.find(methodName);
    // An empty factory counts as unknown, since calling an empty std::function would throw.
    if (found == routines.end() || !found->second) {
        engine::Log::Error("CoroutineTool has no routine named " + methodName);
        return {};
    }
    // The factory runs on each start, so every start gets its own routine; passing the name along
    // lets Stop find it by name later.
    return StartCoroutine(methodName, found->second(std::move(value)));
}

void CoroutineTool::Stop(const engine::Coroutine& routine) { StopCoroutine(routine); }

void CoroutineTool::Stop(const std::string& methodName) { StopCoroutine(methodName); }

void CoroutineTool::StopAll() { StopAllCoroutines(); }

}  // namespace rkFW
