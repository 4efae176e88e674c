/*
 * Answers a single load with an existence check in a coroutine started through CoroutineTool. The
 * batch overload never invokes its callback, so nothing should wait for it.
 */
#include "framework/res/EditorLoader.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "framework/core/CoroutineTool.h"

namespace rkFW::Res {

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings could dangle after the suspension.
engine::Routine CheckFile(std::string folder, std::string resName, ILoader::LoadedCallback callback) {
    co_await engine::NextFrame();
    if (!engine::Resources::FileExists(folder, resName))
        throw std::runtime_error("EditorLoader: file not found: '" + resName + "' in '" + folder + "'");
    // Reached only when the file exists, since the throw above ends the routine first.
    if (callback) callback(resName, nullptr);
}

}  // namespace

EditorLoader::EditorLoader(std::string projectFolder) : projectFolder(std::move(projectFolder)) {}

void EditorLoader::Load(const std::string& name, EResType, const std::type_info&, LoadedCallback callback) {
    resName = name;
    CoroutineTool::Instance().DoCoroutine(CheckFile(projectFolder, name, std::move(callback)));
}

void EditorLoader::Load(const std::vector<std::string>&, EResType, const std::type_info&, BatchLoadedCallback) {}

AnyAsset EditorLoader::Load(const std::string&, EResType, const std::type_info&) { return nullptr; }

}  // namespace rkFW::Res
