#include "game/play/SimpleConfig.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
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

void SimpleConfig::CheckTargets() {
    // The object-tree reader lets only finite numbers through, so a clamp is all a share needs.
    auto checkShare = [](float& share, const char* field) {
        const float checked = std::clamp(share, 0.0f, 1.0f);
        if (checked == share) return;
        engine::Log::Warning(fmt::format("SimpleConfig: {} {:g} is not a share from 0 to 1; it becomes {:g}", field,
                                         share, checked));
        share = checked;
    };
    checkShare(LevelPassMin, "LevelPassMin");
    checkShare(LevelPassMax, "LevelPassMax");
    if (LevelPassMin <= LevelPassMax) return;
    engine::Log::Warning(fmt::format("SimpleConfig: LevelPassMin {:g} is above LevelPassMax {:g}; it becomes {:g}",
                                     LevelPassMin, LevelPassMax, LevelPassMax));
    LevelPassMin = LevelPassMax;
}

void SimpleConfig::Awake() {
    CheckTargets();
    instance() = this;
    // Only a root object can outlive its scene; a nested copy still serves its own scene.
    if (!transform().parent()) DontDestroyOnLoad(&gameObject());
}

void SimpleConfig::OnDestroy() {
    if (instance().get() == this) instance() = nullptr;
}
