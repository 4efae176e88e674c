// No key, id or device identifier appears in any log line or in the event log of a run that uses
// every part of the ad configuration: the envelope, downloads good and bad, missing settings,
// InitConfig, the conversion trigger and the analytics facade.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigServiceTest.h"
#include "RecordingDataSdk.h"
#include "engine/core/Log.h"
#include "framework/sdk/AdConfigHelper.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/DataSDKHelper.h"
#include "framework/sdk/DataSDKManager.h"
#include "framework/sdk/DefaultAdConfig.h"
#include "framework/sdk/TqAnalyticsChecker.h"
#include "services/EventLog.h"

namespace {

using rkFW::SDK::AdConfigHelper;
using rkFW::SDK::AdConfigModel;
using rkFW::SDK::DefaultAdConfig;
using Answer = LocalConfigService::Answer;

/// An adapter that writes what it is sent to the event log, as an outside SDK's stand-in does.
class EventLogDataSdk : public RecordingDataSdk {
protected:
    // Both overrides replace the recording ones, so `events` stays empty and the event log file is
    // the only trace of what was sent.
    void LogEvent(const std::string& eventName) override { services::EventLog::Write("facade", eventName); }
    // The optional number is dropped, while the parameters are written as JSON. That JSON form is
    // what the exemption for the short device id matches further down.
    void LogEvent(const std::string& eventName, std::optional<float>, const services::EventParameters& data) override {
        services::EventLog::Write("facade", eventName, services::EventLog::ToJson(data));
    }
};

class SecretsStayOutOfLogsTest : public ConfigServiceTest {};

TEST_F(SecretsStayOutOfLogsTest, AFullRunLogsNoKeyIdOrDeviceIdentifier) {
    // The capture has to exist before the facade and the downloads run, or their lines would
    // escape the search.
    engine::LogCapture log;
    rkFW::SDK::DataSDKManager& facade = rkFW::SDK::DataSDKManager::Instance();
    facade.AddDataSdk(*facade.gameObject().AddComponent<EventLogDataSdk>());

    // The URL and envelope are built anew on each call, so a call follows the settings file as it
    // stands then. RunRoutine returns only when the download has finished, which lets the test
    // change the answer or the settings between calls.
    const auto download = [&](const std::optional<std::string>& url, auto handler) {
        const std::optional<std::string> body =
            AdConfigHelper::CreateRequsetData(DefaultAdConfig::AppId().value_or(""), std::string(DefaultAdConfig::Channel),
                                              DefaultAdConfig::Package().value_or(""));
        if (!url || !body) return;  // skipped for a missing setting
        RunRoutine(AdConfigHelper::DownloadConfig(*url, *body, handler,
                                                  "Content-Type", "application/json"));
    };
    // The group id "g" here is the key of the ad list in the next document, whose "served-app-id"
    // is looked for at the end.
    service.SetDocument("/v3/scheme/adpconfig", {{"groupId", "g"}, {"inter_showpacing", "2"}});
    service.SetDocument("/v3/scheme/adplist",
                        {{"g", {{{"name", "uparpu"}, {"init", {{"appid", "served-app-id"}}}, {"inter", {{"adid", "x"}}}}}}});
    service.SetDocument("/v4/scheme/callbackconfig", {{"priority", "100"}});
    download(DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig);
    download(DefaultAdConfig::AdParamsURL(), &AdConfigHelper::OnDownloadAdParams);
    download(DefaultAdConfig::TqAnalyticsURL(), &AdConfigHelper::OnTqAnalyticsData);
    // These take the failure paths, a 500 status and a body that does not parse, where an error
    // message might quote the request or the reply.
    for (Answer bad : {Answer::ServerError, Answer::Garbage}) {
        service.SetAnswer(bad);
        download(DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig);
    }
    // An array is valid JSON of the wrong shape, a third kind of bad document. The answer must be
    // set back because the loop left it at Garbage.
    service.SetDocument("/v3/scheme/adpconfig", nlohmann::json::array());
    service.SetAnswer(Answer::NestedData);
    download(DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig);
    AdConfigModel::Instance().InitConfig();
    // This deliberately puts the short device id in the event log, so the search below has to tell
    // the permitted form from a leak.
    facade.SendEvent("device", std::nullopt, {{"id", rkFW::SDK::DataSDKHelper::GetDeviceId()}});
    rkFW::TqAnalyticsChecker* checker = facade.gameObject().AddComponent<rkFW::TqAnalyticsChecker>();
    // No ad show is reported in this run, so the "converted" event expected below has to come from
    // StartAnalytics itself.
    checker->StartAnalytics([] { rkFW::SDK::DataSDKManager::Instance().SendEvent("converted"); });
    // Every setting missing in turn: each skipped call says which setting, never a value.
    const nlohmann::json allSettings = Settings();
    // Each pass starts from the full set, so exactly one setting is missing at a time. The loop
    // leaves the file without its last setting, which is why the secrets are later taken from
    // `allSettings` and not from the file.
    for (const auto& [name, value] : allSettings.items()) {
        nlohmann::json settings = allSettings;
        settings.erase(name);
        WriteSettings(settings);
        download(DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig);
    }
    // A request built with an empty key, IV or mc would be refused by the service and counted, so
    // zero shows that those passes sent nothing.
    EXPECT_EQ(service.RejectedRequests(), 0);
    // The served id differs from the "ad_app_id" setting, so this also shows that the bad
    // downloads did not displace the good documents.
    EXPECT_EQ(AdConfigModel::Instance().AdAppId(), "served-app-id") << "the run used the documents";

    std::ostringstream everything;
    for (const engine::LogLine& line : log.Lines()) everything << line.text << "\n";
    std::ifstream eventLog(services::EventLog::FilePath());
    everything << eventLog.rdbuf();
    const std::string output = everything.str();
    // An unreadable or empty event log would add nothing to the text, and the searches below would
    // then pass without having examined it.
    EXPECT_NE(output.find("converted"), std::string::npos) << "the event log was read";

    const std::string identifier = engine::SystemInfo::deviceUniqueIdentifier();
    // The raw machine id, the identifier the engine reports and its ten-character tail are
    // searched for separately, since finding none of one form says nothing about a shorter one.
    std::vector<std::string> secrets = {kKey, kIv, kMc, kMachineId, identifier,
                                        rkFW::SDK::DataSDKHelper::ShortDeviceId(identifier)};
    for (const char* setting : {"config_app_id", "ad_app_id", "ad_app_key", "ad_banner_id", "ad_interstitial_id",
                                "ad_rewarded_video_id"}) {
        secrets.push_back(allSettings[setting].get<std::string>());
    }
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        // The short device id goes to the analytics adapter by design; everywhere else it must not.
        const std::string allowed = "\"id\":\"" + rkFW::SDK::DataSDKHelper::ShortDeviceId(identifier) + "\"";
        // Each secret gets its own copy, from which every exact "id":"..." pair is cut. The pair
        // holds just the ten-character tail between its quotes, so a full identifier under the
        // same name does not match and still fails, as does the tail anywhere else.
        std::string scrubbed = output;
        for (size_t at; (at = scrubbed.find(allowed)) != std::string::npos;) scrubbed.erase(at, allowed.size());
        EXPECT_EQ(scrubbed.find(secret), std::string::npos);
    }
    log.Clear();
}

}  // namespace
