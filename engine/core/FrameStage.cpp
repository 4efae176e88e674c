/*
 * Gives each frame stage the text that log lines show for it; the views returned point at string
 * literals, so they stay valid for the whole run.
 */
#include "engine/core/FrameStage.h"

namespace engine {

std::string_view FrameStageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Time: return "Time";
        case FrameStage::Input: return "Input";
        case FrameStage::WebRequests: return "WebRequests";
        case FrameStage::ResourceLoads: return "ResourceLoads";
        case FrameStage::ServiceCallbacks: return "ServiceCallbacks";
        case FrameStage::StartAndUpdate: return "StartAndUpdate";
        case FrameStage::Routines: return "Routines";
        case FrameStage::Tweens: return "Tweens";
        case FrameStage::Physics: return "Physics";
        case FrameStage::LateUpdate: return "LateUpdate";
        case FrameStage::UIEvents: return "UIEvents";
        case FrameStage::EndOfStepRoutines: return "EndOfStepRoutines";
        case FrameStage::Destroys: return "Destroys";
        case FrameStage::SceneActivation: return "SceneActivation";
        case FrameStage::Render3D: return "Render3D";
        case FrameStage::RenderCanvases: return "RenderCanvases";
        case FrameStage::OnGUI: return "OnGUI";
    }
    // Reached only by a value that is no enumerator, such as 17 cast to the enum. Without a
    // default case, a compiler that warns of unhandled enumerators reports a stage missing here.
    return "unknown";
}

}  // namespace engine
