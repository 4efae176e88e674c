#include "game/play/SimpleConfig.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace {
/// The live one, kept in the engine context like the scene objects it refers to.
struct Live {
    engine::Ref<SimpleConfig> instance;
};

engine::Ref<SimpleConfig>& instance() { return engine::EngineContext::Current().Get<Live>().instance; }
}

SimpleConfig* SimpleConfig::Instance() { return instance().get(); }

void SimpleConfig::Fields(engine::FieldVisitor& visitor, SimpleConfig& config) {
    visitor.Field("MoveSpeed", config.MoveSpeed);
    visitor.Field("RotateTime", config.RotateTime);
    visitor.Field("dwellTime", config.dwellTime);
    visitor.Field("mowerColliderRadius", config.mowerColliderRadius);
    visitor.Field("LevelPassMin", config.LevelPassMin);
    visitor.Field("LevelPassMax", config.LevelPassMax);
    visitor.Field("IsAngleCorrection", config.IsAngleCorrection);
    visitor.Field("MinAngleCorrection", config.MinAngleCorrection);
    visitor.Field("MaxAngleCorrection", config.MaxAngleCorrection);
}

void SimpleConfig::Awake() {
    instance() = this;
    // Only a root object can outlive its scene; a nested copy still serves its own scene.
    if (!transform().parent()) DontDestroyOnLoad(&gameObject());
}

void SimpleConfig::OnDestroy() {
    if (instance().get() == this) instance() = nullptr;
}
