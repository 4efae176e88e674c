#pragma once
// The ids an ad network needs (app id and key, banner, interstitial and rewarded-video placements)
// and the interstitial interval: built-in defaults, overridden by the documents the config service
// returns (the ad configuration, the ad parameter list and the conversion-trigger rules). Each
// downloaded document is cached in Prefs and read back when the model is made. Main thread only.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace rkFW::SDK {

class AdConfigModel : public Singleton<AdConfigModel> {
public:
    /// The defaults, then whatever documents are cached.
    AdConfigModel();

    /// Reads the cached documents back, each that is stored with a non-empty text, without caching
    /// them again: the ad configuration, the ad parameter list, the conversion-trigger rules.
    void GetLocalCahceConfig();

    /// Stores a service response: a JSON object whose "data" holds the document as a nested object
    /// or as JSON text. The document replaces this model's map for it and, with `isNeedCache`, the
    /// whole response is cached. A response that is no such object, or whose document is not an
    /// object, changes nothing (with a log line).
    void SetAdConfigData(std::string_view data, bool isNeedCache);
    void SetAdParamsData(std::string_view data, bool isNeedCache);
    void SetTqAnalyticsData(std::string_view data, bool isNeedCache);

    /// Applies the stored documents to the ids: the interval from "inter_showpacing", then the
    /// ids of the "uparpu" entry of the group that "groupId" names in the parameter list.
    void InitConfig();

    /// The conversion-trigger rules (an object; empty until a document arrived).
    const nlohmann::json& GetAnalyticsDict() const { return tqAnalyticsDict; }

    const std::string& AdAppId() const { return adAppId_; }
    const std::string& AdAppKey() const { return adAppKey_; }
    const std::string& BannerId() const { return bannerId_; }
    const std::string& InterstitialId() const { return interstitialId_; }
    const std::string& RewardedVedioId() const { return rewardedVedioId_; }
    int InterstitialInterval() const { return interstitialInterval_; }

    /// The ad configuration's document.
    nlohmann::json adConfigDict = nlohmann::json::object();
    /// The ad parameter list: group id → array of network entries.
    nlohmann::json adParamsDict = nlohmann::json::object();
    nlohmann::json tqAnalyticsDict = nlohmann::json::object();

private:
    /// Steps shared by the three Set…Data: `name` names the document in log lines.
    void SetDocument(std::string_view data, bool isNeedCache, nlohmann::json& target, std::string_view cacheKey,
                     std::string_view name);
    /// The ids of the "uparpu" entry of `group` (the group's text form: a JSON array).
    void ApplyNetworkEntry(const nlohmann::json& group);

    std::string adAppId_;
    std::string adAppKey_;
    std::string bannerId_;
    std::string interstitialId_;
    std::string rewardedVedioId_;
    int interstitialInterval_;
};

}  // namespace rkFW::SDK
