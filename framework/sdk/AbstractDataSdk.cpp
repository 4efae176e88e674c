#include "framework/sdk/AbstractDataSdk.h"

#include "engine/core/Ref.h"

namespace rkFW::SDK {

void AbstractDataSdk::Awake() { Init(); }

void AbstractDataSdk::Init() {
    if (_isInit) return;
    // The SDK may report readiness on a later frame, when this adapter can be gone.
    InitSDK([self = engine::Ref<AbstractDataSdk>(this)] {
        if (AbstractDataSdk* adapter = self.get()) adapter->OnInitComplete();
    });
}

void AbstractDataSdk::OnInitComplete() { _isInit = true; }

void AbstractDataSdk::SendEvent(const std::string& eventName) { LogEvent(eventName); }

void AbstractDataSdk::SendEvent(const std::string& eventName, std::optional<float> valueToSum,
                                const services::EventParameters& eventData) {
    LogEvent(eventName, valueToSum, eventData);
}

}  // namespace rkFW::SDK
