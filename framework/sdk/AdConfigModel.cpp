/*
 * Holds three service documents as JSON maps and derives the ad ids from two of them. Data moves
 * in two steps: the setters check a response and replace a map, then InitConfig copies values from
 * the maps into the ids. Neither the constructor nor the setters run InitConfig, so the getters
 * return the defaults until it is called, and later documents need another call. Values a document
 * lacks leave the current ones in place.
 */
#include "framework/sdk/AdConfigModel.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/sdk/DefaultAdConfig.h"
#include "framework/sdk/JsonText.h"

namespace rkFW::SDK {
namespace {

/// The object that the text form of `value` holds, or nullopt.
std::optional<nlohmann::json> ObjectIn(const nlohmann::json& value) {
    // Turning the value into text and parsing it again accepts a nested object and an object
    // written as JSON text through one path.
    std::optional<nlohmann::json> parsed = JsonText::Parse(JsonText::Of(value));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

/// The text of `member` of `object` when it has one.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end()) return std::nullopt;
    return JsonText::Of(*found);
}

/// Replaces `id` with the text of "adid" inside the object that `member` of `entry` holds.
void ApplyPlacement(const nlohmann::json& entry, const char* member, std::string& id) {
    // With member "inter" holding {"adid": "b7"}, id becomes "b7". A missing member, a value that
    // is no object or a missing "adid" leaves id untouched.
    const auto found = entry.find(member);
    if (found == entry.end()) return;
    const std::optional<nlohmann::json> placement = ObjectIn(*found);
    if (!placement) return;
    if (std::optional<std::string> adid = TextMember(*placement, "adid")) id = *adid;
}

}  // namespace

AdConfigModel::AdConfigModel()
    : adAppId_(DefaultAdConfig::AdAppId()), adAppKey_(DefaultAdConfig::AdAppKey()),
      bannerId_(DefaultAdConfig::BannerId()), interstitialId_(DefaultAdConfig::InterstitialId()),
      rewardedVedioId_(DefaultAdConfig::RewardedVedioId()), interstitialInterval_(DefaultAdConfig::InterstitialInterval) {
    // The maps have their default initializers applied before this body runs, so the setters
    // called from here can already write to them.
    GetLocalCahceConfig();
}

void AdConfigModel::GetLocalCahceConfig() {
    const auto cached = [](std::string_view key) { return engine::Prefs::GetString(std::string(key)); };
    // An empty text means nothing is cached. It must not reach the setter, which would log it as a
    // malformed response.
    if (const std::string text = cached(DefaultAdConfig::Local_Ad_Config_Data_Key); !text.empty()) {
        // False because the text has just come from Prefs and need not be written back.
        SetAdConfigData(text, false);
    }
    if (const std::string text = cached(DefaultAdConfig::Local_Ad_Params_Data_Key); !text.empty()) {
        SetAdParamsData(text, false);
    }
    if (const std::string text = cached(DefaultAdConfig::Local_TQ_Analytics_Data_Key); !text.empty()) {
        SetTqAnalyticsData(text, false);
    }
}

void AdConfigModel::SetAdConfigData(std::string_view data, bool isNeedCache) {
    SetDocument(data, isNeedCache, adConfigDict, DefaultAdConfig::Local_Ad_Config_Data_Key, "ad configuration");
}

void AdConfigModel::SetAdParamsData(std::string_view data, bool isNeedCache) {
    SetDocument(data, isNeedCache, adParamsDict, DefaultAdConfig::Local_Ad_Params_Data_Key, "ad parameter list");
}

void AdConfigModel::SetTqAnalyticsData(std::string_view data, bool isNeedCache) {
    SetDocument(data, isNeedCache, tqAnalyticsDict, DefaultAdConfig::Local_TQ_Analytics_Data_Key,
                "conversion-trigger rules");
}

// The documents carry ad ids, so log lines name the document and never quote it.
void AdConfigModel::SetDocument(std::string_view data, bool isNeedCache, nlohmann::json& target,
                                std::string_view cacheKey, std::string_view name) {
    const std::optional<nlohmann::json> response = JsonText::Parse(data);
    if (!response || !response->is_object() || !response->contains("data")) {
        engine::Log::Warning("AdConfigModel: the " + std::string(name) +
                             " response is not a JSON object with \"data\"; it is ignored");
        return;
    }
    std::optional<nlohmann::json> document = ObjectIn(response->at("data"));
    if (!document) {
        engine::Log::Error("AdConfigModel: the " + std::string(name) +
                           " in the response is not a JSON object; the one held stays");
        return;
    }
    // Both checks come before this assignment, so a bad response can neither replace a good map
    // nor overwrite its cache. The argument data must not view text inside target, since it is
    // read again after target's old content is gone.
    target = std::move(*document);
    // The whole response is cached, not the inner document, because reading it back passes through
    // the same "data" unwrapping.
    if (isNeedCache) engine::Prefs::SetString(std::string(cacheKey), std::string(data));
}

void AdConfigModel::InitConfig() {
    // The interval does not depend on the group lookup below, so it is applied even when no group
    // is found. A value that does not parse as an integer keeps the old interval.
    if (const auto pacing = adConfigDict.find("inter_showpacing"); pacing != adConfigDict.end()) {
        if (const std::optional<int32_t> interval = JsonText::ParseInt(*pacing)) interstitialInterval_ = *interval;
    }
    // A missing and an empty "groupId" are treated alike. With "groupId" set to "g1", the entry
    // "g1" of the parameter list is used, so both documents must be stored before this has its
    // full effect.
    const std::string groupId = TextMember(adConfigDict, "groupId").value_or("");
    if (groupId.empty()) return;
    const auto group = adParamsDict.find(groupId);
    if (group == adParamsDict.end()) return;
    ApplyNetworkEntry(*group);
}

void AdConfigModel::ApplyNetworkEntry(const nlohmann::json& group) {
    const std::optional<nlohmann::json> entries = JsonText::Parse(JsonText::Of(group));
    if (!entries || !entries->is_array()) {
        engine::Log::Warning("AdConfigModel: the ad parameter group is not a JSON array; the ids stay");
        return;
    }
    std::optional<nlohmann::json> chosen;
    for (const nlohmann::json& element : *entries) {
        std::optional<nlohmann::json> entry = ObjectIn(element);
        // The first match wins. Elements that are not objects are passed over, and an entry
        // without "name" yields nullopt, which never equals the literal.
        if (entry && TextMember(*entry, "name") == "uparpu") {
            chosen = std::move(entry);
            break;
        }
    }
    if (!chosen) return;
    if (const auto init = chosen->find("init"); init != chosen->end()) {
        if (const std::optional<nlohmann::json> keys = ObjectIn(*init)) {
            // The app key is looked at only when an app id is present, so an entry with just
            // "appkey" changes neither and cannot pair a new key with the old app.
            if (std::optional<std::string> appId = TextMember(*keys, "appid")) {
                adAppId_ = *appId;
                if (std::optional<std::string> appKey = TextMember(*keys, "appkey")) adAppKey_ = *appKey;
            }
        }
    }
    // The three placements are independent: an entry with only "video" changes the rewarded-video
    // id and leaves the other two.
    ApplyPlacement(*chosen, "inter", interstitialId_);
    ApplyPlacement(*chosen, "video", rewardedVedioId_);
    ApplyPlacement(*chosen, "banner", bannerId_);
}

}  // namespace rkFW::SDK
