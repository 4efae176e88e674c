#pragma once
// The client side of the config service: the encrypted request envelope, the POST that fetches a
// document, and the handlers that hand each response to AdConfigModel. The AES key and IV and the
// envelope's "mc" text are build settings ("config_aes_key", "config_aes_iv", "config_mc").
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace rkFW::SDK {

class AdConfigHelper {
public:
    /// Prefs key of the user id the user-system server hands out.
    static constexpr std::string_view Tq_Data_User_Key = "Tq_Data_User_Key";

    /// The start-up entry point: waits one frame, then calls `endCallback` (if given). It requests
    /// nothing; `mono` is the behaviour that runs the routine and is not used otherwise.
    static engine::Routine DownLoadAdConfig(engine::Behaviour& mono, std::function<void()> endCallback);

    /// The request body {"appid": appId, "data": Base64 of the AES-encrypted inner object}; the
    /// inner object holds appid, channel, packageName, system, model, screen_size, ma, mc and
    /// sign, in this order, all texts. Nullopt, with one warning naming the setting, when the key,
    /// the IV or the mc text is missing or the IV is not 16 bytes.
    static std::optional<std::string> CreateRequsetData(const std::string& appId, const std::string& channel,
                                                        const std::string& packageName);
    /// Requests of the conversion-trigger rules and of the user system carry no body.
    static std::string CreateTqAnalyticsRequsetData(const std::string& appId, const std::string& channel,
                                                    const std::string& packageName);
    static std::string CreateTqUserRequsetDat(const std::string& appId, const std::string& channel,
                                              const std::string& packageName);

    /// A routine over frames: POSTs `uploadJsonData` to `url` with the one header `head: headVal`;
    /// then `callBack(false, error text)` when the request failed, else `callBack(true, body)`.
    static engine::Routine DownloadConfig(std::string url, std::string uploadJsonData,
                                          std::function<void(bool, std::string)> callBack, std::string head,
                                          std::string headVal);

    /// Response handlers: on success each hands the response to the model, cached.
    static void OnDownloadAdConfig(bool isOk, const std::string& data);
    static void OnDownloadAdParams(bool isOk, const std::string& data);
    static void OnTqAnalyticsData(bool isOk, const std::string& data);
    /// Keeps the "userid" of the response's "data" under Tq_Data_User_Key.
    static void OnTqUseData(bool isOk, const std::string& data);

    /// MD5 of `input` as 32 lowercase hexadecimal digits.
    static std::string GetMd5Hash(std::string_view input);
    /// `text` encrypted with AES-128-CBC/PKCS7 under `key` (its bytes fitted into 16) and `iv`
    /// (16 bytes), as Base64. Nullopt when the IV is not 16 bytes.
    static std::optional<std::string> EncodeAES(std::string_view text, std::string_view key, std::string_view iv);
    /// The inverse of EncodeAES; nullopt for text that is not Base64 of such a cipher text.
    static std::optional<std::string> DecodeAES(std::string_view text, std::string_view key, std::string_view iv);
};

}  // namespace rkFW::SDK
