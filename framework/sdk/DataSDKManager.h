#pragma once
// The framework's analytics facade: fans each event out to every registered analytics adapter,
// in registration order, and passes ad shows on to an attached conversion checker.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"
#include "framework/sdk/AbstractDataSdk.h"
#include "framework/sdk/TqAnalyticsChecker.h"
#include "services/EventParameters.h"

namespace rkFW::SDK {

class DataSDKManager : public MonoSingleton<DataSDKManager> {
public:
    /// Starts with an empty adapter list.
    void Init();
    /// Registers an adapter at the end of the list; an adapter that is destroyed drops out.
    void AddDataSdk(AbstractDataSdk& adapter);

    void SendEvent(const std::string& eventName);
    void SendEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const services::EventParameters& eventData);

    /// Level calls of the facade: no adapter takes them, so they have no effect.
    void SendLevelStart(int levelIndex);
    void SendLevelComplete(int levelIndex);
    void SendLevelFail(int levelIndex);

    /// Counts a rewarded video shown towards the attached checker's goals.
    void RewardShowCheck();
    /// Counts an interstitial shown towards the attached checker's goals.
    void InterstitialShowCheck();

    std::vector<engine::Ref<AbstractDataSdk>> dataSdkList;
    /// The conversion checker, or none.
    engine::Ref<TqAnalyticsChecker> analyticsChecker;
};

}  // namespace rkFW::SDK
