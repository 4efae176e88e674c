#pragma once
// The base of an analytics adapter: one outside analytics SDK as the analytics facade sends to it.
// A concrete adapter starts its SDK and logs events; the base starts it once, when the adapter
// component is created.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "services/EventParameters.h"

namespace rkFW::SDK {

class AbstractDataSdk : public engine::Behaviour {
public:
    /// The outside SDK reported that it is ready.
    bool IsInit() const { return _isInit; }

    /// Starts the outside SDK unless it is initialised already.
    void Init();
    /// Sends an event without data; does not wait for the SDK to be ready.
    void SendEvent(const std::string& eventName);
    /// Sends an event with an optional value to sum and named text parameters.
    void SendEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const services::EventParameters& eventData);

    void Awake() override;

protected:
    AbstractDataSdk() = default;

    /// Starts the outside SDK and calls `onInitComplete` when it is ready.
    virtual void InitSDK(std::function<void()> onInitComplete) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, std::optional<float> valueToSum,
                          const services::EventParameters& eventData) = 0;
    /// Marks the SDK ready.
    virtual void OnInitComplete();

    bool _isInit = false;
};

}  // namespace rkFW::SDK
