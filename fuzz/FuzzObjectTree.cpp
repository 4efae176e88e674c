// Feeds arbitrary bytes to the object-tree reader the way scene files and prefabs reach it, over
// the engine's own component types: as a scene file's "objects" list, then as a prefab that is
// instantiated and copied again (which writes the tree back and reads it once more). Beyond "no
// crash, no sanitizer report" it checks what must hold for any input: no built object lies deeper
// than the reader's limit, and a copy has as many objects as its original.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

/// Objects in the tree under `root`, itself included; `depth` is root's level (1 for a root).
size_t CountAndCheckDepth(const engine::Transform& root, int depth) {
    Require(depth <= engine::ObjectTreeReader::MaxDepth);
    size_t count = 1;
    for (int i = 0; i < root.childCount(); ++i) count += CountAndCheckDepth(*root.GetChild(i), depth + 1);
    return count;
}

void ReadAsScene(const nlohmann::json& document) {
    if (!document.is_object()) return;
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) return;
    for (engine::GameObject* root : engine::ObjectTreeReader::Read(
             std::span(objects->get_ref<const nlohmann::json::array_t&>()), nullptr, "Scenes/Fuzz.json")) {
        CountAndCheckDepth(root->transform(), 1);
    }
}

void ReadAsPrefab(std::string bytes) {
    std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Load({"Prefabs/Fuzz.json", "", std::move(bytes)});
    if (!prefab) return;
    engine::GameObject* built = engine::Instantiate(*prefab);
    if (!built) return;
    const size_t objects = CountAndCheckDepth(built->transform(), 1);
    engine::GameObject* copy = engine::Instantiate(*built);
    Require(copy != nullptr);
    Require(CountAndCheckDepth(copy->transform(), 1) == objects);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A fresh world per input: the application's teardown destroys everything the input built.
    engine::Application application;
    ReadAsScene(nlohmann::json::parse(bytes, nullptr, false));
    ReadAsPrefab(bytes);
    return 0;
}
