/*
 * Sends events to a snapshot of the adapter list and tests each reference just before use, so a
 * destroyed adapter is passed over. Ad shows take another path, to the single attached checker,
 * and are dropped when none is set.
 */
#include "framework/sdk/DataSDKManager.h"

namespace rkFW::SDK {

void DataSDKManager::Init() { dataSdkList.clear(); }

// Duplicates are not filtered: an adapter added twice gets each event twice.
void DataSDKManager::AddDataSdk(AbstractDataSdk& adapter) { dataSdkList.emplace_back(&adapter); }

void DataSDKManager::SendEvent(const std::string& eventName) {
    // A copy: an adapter's call may register another one.
    const std::vector<engine::Ref<AbstractDataSdk>> adapters = dataSdkList;
    for (const engine::Ref<AbstractDataSdk>& adapter : adapters) {
        if (adapter) adapter->SendEvent(eventName);
    }
}

void DataSDKManager::SendEvent(const std::string& eventName, std::optional<float> valueToSum,
                               const services::EventParameters& eventData) {
    // Iterating the member itself would break if an adapter's call made the list reallocate.
    const std::vector<engine::Ref<AbstractDataSdk>> adapters = dataSdkList;
    for (const engine::Ref<AbstractDataSdk>& adapter : adapters) {
        if (adapter) adapter->SendEvent(eventName, valueToSum, eventData);
    }
}

void DataSDKManager::SendLevelStart(int) {}
void DataSDKManager::SendLevelComplete(int) {}
void DataSDKManager::SendLevelFail(int) {}

void DataSDKManager::RewardShowCheck() {
    if (analyticsChecker) analyticsChecker->RewardShowCheck();
}

void DataSDKManager::InterstitialShowCheck() {
    if (analyticsChecker) analyticsChecker->InterstitialShowCheck();
}

}  // namespace rkFW::SDK
