/*
 * Builds the service's request body, posts it and routes the answer. A caller makes the body with
 * CreateRequsetData, passes it to DownloadConfig, and gives that routine a callback, for which the
 * On... handlers have the fitting arguments. Three handlers pass the raw response to
 * AdConfigModel, while OnTqUseData unwraps it here and saves the user id in Prefs. The class holds
 * no state of its own.
 */
#include "framework/sdk/AdConfigHelper.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SystemInfo.h"
#include "engine/ui/Screen.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/JsonText.h"
#include "services/BuildSettings.h"

namespace rkFW::SDK {
namespace {

// The IV must have exactly the block size, so 15 or 17 bytes give nullopt instead of being fitted
// as the key is. Both AES directions go through this check.
std::optional<engine::AesCbc::Block> IvBlock(std::string_view iv) {
    if (iv.size() != engine::AesCbc::Block{}.size()) return std::nullopt;
    return engine::AesCbc::FitToBlock(iv);
}

}  // namespace

engine::Routine AdConfigHelper::DownLoadAdConfig(engine::Behaviour&, std::function<void()> endCallback) {
    // Even with nothing to wait for, the callback runs after this suspension and not before it.
    co_await engine::NextFrame();
    if (endCallback) endCallback();
}

std::optional<std::string> AdConfigHelper::CreateRequsetData(const std::string& appId, const std::string& channel,
                                                             const std::string& packageName) {
    constexpr std::string_view skipped = "the config service request";
    const std::optional<std::string> key = services::BuildSettings::Require("config_aes_key", skipped);
    const std::optional<std::string> iv = services::BuildSettings::Require("config_aes_iv", skipped);
    const std::optional<std::string> mc = services::BuildSettings::Require("config_mc", skipped);
    if (!key || !iv || !mc) return std::nullopt;

    const std::string ma = engine::SystemInfo::deviceUniqueIdentifier();
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys and so
    // change the text that is encrypted.
    nlohmann::ordered_json inner;
    inner["appid"] = appId;
    inner["channel"] = channel;
    inner["packageName"] = packageName;
    inner["system"] = "2";
    inner["model"] = engine::SystemInfo::deviceModel();
    // Height comes first: a screen 1080 wide and 1920 high gives "1920x1080".
    inner["screen_size"] = std::to_string(engine::ui::Screen::height()) + "x" + std::to_string(engine::ui::Screen::width());
    inner["ma"] = ma;
    inner["mc"] = *mc;
    // The digest covers four values joined without separators, in this order: "a1", "c", "d" and
    // "m" are hashed as "a1cdm". A changed order gives a different sign.
    inner["sign"] = GetMd5Hash(appId + channel + ma + *mc);

    const std::optional<std::string> sealed = EncodeAES(inner.dump(), *key, *iv);
    // EncodeAES returns nullopt just for a wrong IV length, which is why the warning can name that
    // setting.
    if (!sealed) {
        engine::Log::Warning("Build setting 'config_aes_iv' is not 16 bytes: " + std::string(skipped) + " is skipped");
        return std::nullopt;
    }
    nlohmann::ordered_json outer;
    // The app id stays readable outside the sealed part and is repeated inside it.
    outer["appid"] = appId;
    outer["data"] = *sealed;
    return outer.dump();
}

std::string AdConfigHelper::CreateTqAnalyticsRequsetData(const std::string&, const std::string&, const std::string&) {
    return {};
}

std::string AdConfigHelper::CreateTqUserRequsetDat(const std::string&, const std::string&, const std::string&) {
    return {};
}

// The parameters are taken by value because they live on in the coroutine's frame; references
// could dangle once the routine is suspended.
engine::Routine AdConfigHelper::DownloadConfig(std::string url, std::string uploadJsonData,
                                               std::function<void(bool, std::string)> callBack, std::string head,
                                               std::string headVal) {
    const std::shared_ptr<engine::WebRequest> request =
        engine::WebRequest::Post(std::move(url), std::move(uploadJsonData), std::move(head), std::move(headVal));
    co_await request;
    if (!callBack) co_return;
    // A non-empty error text is what marks a failed request; an empty body without an error still
    // counts as success.
    if (!request->error().empty()) {
        callBack(false, request->error());
    } else {
        callBack(true, request->text());
    }
}

// A failed download leaves the model's document and its cache as they were. A successful one is
// only stored: the ids change when InitConfig runs.
void AdConfigHelper::OnDownloadAdConfig(bool isOk, const std::string& data) {
    if (isOk) AdConfigModel::Instance().SetAdConfigData(data, true);
}

void AdConfigHelper::OnDownloadAdParams(bool isOk, const std::string& data) {
    if (isOk) AdConfigModel::Instance().SetAdParamsData(data, true);
}

void AdConfigHelper::OnTqAnalyticsData(bool isOk, const std::string& data) {
    if (isOk) AdConfigModel::Instance().SetTqAnalyticsData(data, true);
}

void AdConfigHelper::OnTqUseData(bool isOk, const std::string& data) {
    if (!isOk) return;
    const std::optional<nlohmann::json> response = JsonText::Parse(data);
    if (!response || !response->is_object() || !response->contains("data")) return;
    // "data" goes through its text form, so {"data": {"userid": "42"}} and the same object written
    // as JSON text both work. A failed check returns before the write, which keeps a user id saved
    // earlier.
    const std::optional<nlohmann::json> inner = JsonText::Parse(JsonText::Of(response->at("data")));
    if (!inner || !inner->is_object() || !inner->contains("userid")) return;
    engine::Prefs::SetString(std::string(Tq_Data_User_Key), JsonText::Of(inner->at("userid")));
}

std::string AdConfigHelper::GetMd5Hash(std::string_view input) { return engine::Md5::HexDigest(input); }

std::optional<std::string> AdConfigHelper::EncodeAES(std::string_view text, std::string_view key, std::string_view iv) {
    const std::optional<engine::AesCbc::Block> ivBlock = IvBlock(iv);
    if (!ivBlock) return std::nullopt;
    // Padding fills the text up to the next multiple of 16: 20 bytes become 32 bytes of cipher
    // text, which are 44 Base64 characters.
    return engine::Base64::Encode(engine::AesCbc::Encrypt(text, engine::AesCbc::FitToBlock(key), *ivBlock));
}

std::optional<std::string> AdConfigHelper::DecodeAES(std::string_view text, std::string_view key, std::string_view iv) {
    const std::optional<engine::AesCbc::Block> ivBlock = IvBlock(iv);
    if (!ivBlock) return std::nullopt;
    const std::optional<std::string> cipher = engine::Base64::Decode(text);
    if (!cipher) return std::nullopt;
    // The key is fitted the same way as in EncodeAES, so one key text serves both directions
    // whatever its length.
    return engine::AesCbc::Decrypt(*cipher, engine::AesCbc::FitToBlock(key), *ivBlock);
}

}  // namespace rkFW::SDK
