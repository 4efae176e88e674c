// The ad configuration: the request envelope as the config service reads it, downloads that reach
// the model and its cache (and survive a restart), the ids that InitConfig takes from the
// documents, and responses or failures that must change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfigServiceTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Md5.h"
#include "engine/ui/Screen.h"
#include "framework/sdk/AdConfigHelper.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/DefaultAdConfig.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using rkFW::SDK::AdConfigHelper;
using rkFW::SDK::AdConfigModel;
using rkFW::SDK::DefaultAdConfig;
using Answer = LocalConfigService::Answer;

// The groupId names the key to look up in the parameters document below. The interval is text
// here, and InitConfig is expected to read it as the number 3.
const nlohmann::json kAdConfig = {{"groupId", "g7"}, {"inter_showpacing", "3"}};
// Another network stands first in the group, so taking the first entry instead of searching for
// "uparpu" would give the wrong ids.
const nlohmann::json kAdParams = {
    {"g7",
     {{{"name", "othernet"}, {"init", {{"appid", "other-app"}, {"appkey", "other-key"}}}},
      {{"name", "uparpu"},
       {"init", {{"appid", "net-app-id"}, {"appkey", "net-app-key"}}},
       {"inter", {{"adid", "net-inter"}}},
       {"video", {{"adid", "net-video"}}},
       {"banner", {{"adid", "net-banner"}}}}}}};

class AdConfigTest : public ConfigServiceTest {
protected:
    // The service answers with these documents unless a test replaces one by setting the same path
    // again.
    AdConfigTest() {
        service.SetDocument("/v3/scheme/adpconfig", kAdConfig);
        service.SetDocument("/v3/scheme/adplist", kAdParams);
        service.SetDocument("/v4/scheme/callbackconfig", {{"priority", "0"}});
    }

    std::string RequestBody() {
        std::optional<std::string> body = AdConfigHelper::CreateRequsetData(
            *DefaultAdConfig::AppId(), std::string(DefaultAdConfig::Channel), *DefaultAdConfig::Package());
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing body is
        // reported here and the caller goes on with an empty string.
        EXPECT_TRUE(body);
        return body.value_or("");
    }

    /// Downloads the document at `url` through the helper; gives what the callback heard.
    std::pair<bool, std::string> Download(const std::string& url, void (*handler)(bool, const std::string&)) {
        // An empty optional means that the callback was never called, which is a different failure
        // from a callback that heard false.
        std::optional<std::pair<bool, std::string>> heard;
        RunRoutine(AdConfigHelper::DownloadConfig(
            url, RequestBody(),
            [&heard, handler](bool ok, std::string data) {
                heard.emplace(ok, data);
                handler(ok, data);
            },
            "Content-Type", "application/json"));
        EXPECT_TRUE(heard) << url;
        return heard.value_or(std::pair{false, std::string()});
    }
};

TEST_F(AdConfigTest, EnvelopeDecryptsToTheMembersInOrderWithTheSignOfAppIdChannelMaAndMc) {
    // Width and height differ, so that the order in "screen_size" can be checked below.
    engine::ui::Screen::SetResolution(1080, 1920);
    // The ordered variant keeps the members as they were written. A plain json object sorts its
    // keys and would hide a wrong order.
    const nlohmann::ordered_json outer = nlohmann::ordered_json::parse(RequestBody());
    std::vector<std::string> outerMembers;
    for (const auto& [name, value] : outer.items()) outerMembers.push_back(name);
    EXPECT_EQ(outerMembers, (std::vector<std::string>{"appid", "data"}));
    EXPECT_EQ(outer["appid"], "d41c6f0e-3a7b-4c59-9e21-7b80f3a6c5d2");

    // Decrypting with the key and IV of the test settings shows that the service can read what the
    // client wrote. The check must stop the test on failure, because the result is dereferenced
    // next.
    const std::optional<std::string> plain = AdConfigHelper::DecodeAES(outer["data"].get<std::string>(), kKey, kIv);
    ASSERT_TRUE(plain);
    const nlohmann::ordered_json inner = nlohmann::ordered_json::parse(*plain);
    std::vector<std::string> members;
    for (const auto& [name, value] : inner.items()) {
        members.push_back(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_EQ(members, (std::vector<std::string>{"appid", "channel", "packageName", "system", "model", "screen_size",
                                                 "ma", "mc", "sign"}));
    EXPECT_EQ(inner["channel"], "IOS");
    EXPECT_EQ(inner["packageName"], "org.lawnshot.test");
    EXPECT_EQ(inner["system"], "2");
    EXPECT_EQ(inner["screen_size"], "1920x1080") << "height first";
    EXPECT_EQ(inner["ma"], engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(inner["mc"], kMc);
    // The sign is the MD5 hex digest of app id, channel, ma and mc joined without separators, in
    // that order. The app id and the channel run together as "...c5d2IOS".
    EXPECT_EQ(inner["sign"], engine::Md5::HexDigest("d41c6f0e-3a7b-4c59-9e21-7b80f3a6c5d2IOS" +
                                                     engine::SystemInfo::deviceUniqueIdentifier() + kMc));
    // Dumping the parsed text again gives the same bytes only if the envelope had no extra spaces
    // or line breaks.
    EXPECT_EQ(*plain, inner.dump()) << "compact JSON";
}

TEST_F(AdConfigTest, EachMissingKeySettingSkipsTheRequestWithOneWarningNamingIt) {
    for (const char* setting : {"config_aes_key", "config_aes_iv", "config_mc"}) {
        SCOPED_TRACE(setting);
        // Each round starts from the complete settings, so exactly one of them is missing and the
        // single warning must name that one.
        nlohmann::json settings = Settings();
        settings.erase(setting);
        WriteSettings(settings);
        LogCapture log;
        EXPECT_FALSE(AdConfigHelper::CreateRequsetData("app", "IOS", "pkg"));
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + setting + "' is missing"), 1);
    }
    nlohmann::json settings = Settings();
    // A setting that is present but too short, 5 bytes here, also prevents the request, with a
    // warning of its own.
    settings["config_aes_iv"] = "12345";
    WriteSettings(settings);
    LogCapture log;
    EXPECT_FALSE(AdConfigHelper::CreateRequsetData("app", "IOS", "pkg"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'config_aes_iv' is not 16 bytes"), 1);
}

TEST_F(AdConfigTest, DownloadedDocumentsInEitherFormAreCachedAndANewRunRestoresEachIntoItsOwnMap) {
    for (Answer answer : {Answer::NestedData, Answer::TextData, Answer::Trickle, Answer::Redirect}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The stored values go before the restart. Otherwise the new run would restore the
        // documents of the previous answer, and the checks after the download could pass without
        // it.
        engine::Prefs::DeleteAll();
        Restart();
        service.SetAnswer(answer);
        EXPECT_TRUE(Download(*DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig).first);
        EXPECT_TRUE(Download(*DefaultAdConfig::AdParamsURL(), &AdConfigHelper::OnDownloadAdParams).first);
        EXPECT_EQ(AdConfigModel::Instance().adConfigDict, kAdConfig);
        EXPECT_EQ(AdConfigModel::Instance().adParamsDict, kAdParams);

        // Nothing is downloaded after this restart, so the documents can only come from the stored
        // preferences.
        Restart();
        AdConfigModel& restored = AdConfigModel::Instance();
        EXPECT_EQ(restored.adConfigDict, kAdConfig);
        EXPECT_EQ(restored.adParamsDict, kAdParams);
        // Nothing was downloaded for this map, so any content would mean that a cached document
        // was restored into the wrong place.
        EXPECT_TRUE(restored.tqAnalyticsDict.empty());
        // Restoring fills only the maps the test compares; the ids are read after InitConfig has
        // run over the restored documents.
        restored.InitConfig();
        EXPECT_EQ(restored.InterstitialId(), "net-inter");
    }
    EXPECT_EQ(service.RejectedRequests(), 0);
    ASSERT_TRUE(service.LastEnvelope());
    EXPECT_EQ((*service.LastEnvelope())["appid"], "d41c6f0e-3a7b-4c59-9e21-7b80f3a6c5d2");
}

TEST_F(AdConfigTest, FailedRequestsAndBadResponsesChangeNeitherTheModelNorTheCache) {
    AdConfigModel& model = AdConfigModel::Instance();
    EXPECT_TRUE(Download(*DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig).first);
    // This is the baseline for the bad cases. It must not be empty, or the later comparison would
    // also hold for a cache that was never written.
    const std::string cached = engine::Prefs::GetString("Local_Ad_Config_Data_Key");
    ASSERT_FALSE(cached.empty());

    // requestOk tells a failed transfer from a bad content: garbage that arrives normally is still
    // a successful request, and only the handler finds it unusable. It leaves no error line, while
    // a "data" member of the wrong kind leaves one.
    struct BadCase {
        const char* name;
        Answer answer;
        nlohmann::json document;  // served when the answer carries one
        bool requestOk;
        int errorLines;
    };
    const std::vector<BadCase> cases = {
        {"server error", Answer::ServerError, kAdConfig, false, 0},
        {"garbage", Answer::Garbage, kAdConfig, true, 0},
        {"data is an array", Answer::NestedData, nlohmann::json::array({1, 2}), true, 1},
        {"data text is not JSON", Answer::TextData, "{not json", true, 1},
        {"data is a number", Answer::NestedData, 12, true, 1},
    };
    // The good document stays in the model through all the rounds, so one wrongly accepted
    // response would show in the comparison of that round.
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.name);
        service.SetAnswer(bad.answer);
        service.SetDocument("/v3/scheme/adpconfig", bad.document);
        LogCapture log;
        EXPECT_EQ(Download(*DefaultAdConfig::AdConfigURL(), &AdConfigHelper::OnDownloadAdConfig).first, bad.requestOk);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), static_cast<size_t>(bad.errorLines));
        EXPECT_EQ(model.adConfigDict, kAdConfig);
        EXPECT_EQ(engine::Prefs::GetString("Local_Ad_Config_Data_Key"), cached);
    }
    // A refused connection is a failed request too.
    LogCapture log;
    // No service listens on this port, so the failure comes from the connection and not from an
    // answer.
    EXPECT_FALSE(Download("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v3/scheme/adpconfig",
                          &AdConfigHelper::OnDownloadAdConfig)
                     .first);
    EXPECT_EQ(model.adConfigDict, kAdConfig);
}

TEST_F(AdConfigTest, ResponsesWithoutDataOrNotObjectsAreIgnoredWithAWarning) {
    AdConfigModel& model = AdConfigModel::Instance();
    // The model is filled first, so that a response which wrongly clears it would be noticed.
    model.SetAdConfigData(nlohmann::json{{"data", kAdConfig}}.dump(), true);
    // In order: no text, an array, an object without "data", a bare string and a cut-off object.
    // The same warning covers all five.
    for (const char* response : {"", "[]", "{\"code\": 0}", "\"data\"", "{\"data\": 1"}) {
        SCOPED_TRACE(response);
        LogCapture log;
        model.SetAdConfigData(response, true);
        EXPECT_EQ(log.Count(LogLevel::Warning, "ad configuration response is not a JSON object"), 1);
        EXPECT_EQ(model.adConfigDict, kAdConfig);
    }
}

TEST_F(AdConfigTest, InitConfigTakesTheIdsOfTheUparpuEntryOfTheNamedGroup) {
    // Each id is looked up by itself. A case may therefore mix values of the document with
    // defaults, as the entry without appkey and banner does.
    struct IdsCase {
        const char* name;
        nlohmann::json adConfig;
        nlohmann::json adParams;
        int interval;
        std::vector<std::string> ids;  // app id, app key, banner, interstitial, rewarded video
    };
    const std::vector<std::string> defaults = {"a9tst7appid001", "9e107d9d372bb6826bd81d3542a419d6", "b9tst7banner01",
                                               "i9tst7inter001", "r9tst7video001"};
    // The interval does not depend on the group: it is 5 even without a groupId. It is accepted as
    // text or number, and is 0 when missing or when the text is no number, such as "x". A group
    // and a section may also be JSON text inside the JSON: "text-video" is reached by parsing
    // first the group, then its "video" member.
    const std::vector<IdsCase> cases = {
        {"uparpu second in the group", kAdConfig, kAdParams, 3,
         {"net-app-id", "net-app-key", "net-banner", "net-inter", "net-video"}},
        {"no uparpu entry", kAdConfig, {{"g7", {{{"name", "othernet"}, {"inter", {{"adid", "x"}}}}}}}, 3, defaults},
        {"group as JSON text, entry without appkey and banner", {{"groupId", "g7"}},
         {{"g7", nlohmann::json::array({{{"name", "uparpu"}, {"init", {{"appid", "only-id"}}},
                                         {"video", "{\"adid\": \"text-video\"}"}}}).dump()}},
         0, {"only-id", defaults[1], defaults[2], defaults[3], "text-video"}},
        {"no groupId", {{"inter_showpacing", 5}}, kAdParams, 5, defaults},
        {"group not in the list", {{"groupId", "g8"}, {"inter_showpacing", "x"}}, kAdParams, 0, defaults},
        {"first uparpu wins", {{"groupId", "g7"}},
         {{"g7", {{{"name", "uparpu"}, {"inter", {{"adid", "first"}}}}, {{"name", "uparpu"}, {"inter", {{"adid", "second"}}}}}}},
         0, {defaults[0], defaults[1], defaults[2], "first", defaults[4]}},
    };
    for (const IdsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run per case keeps the ids taken in one case from passing for the result of the
        // next.
        Restart();
        AdConfigModel& model = AdConfigModel::Instance();
        // Both documents have to be in place before InitConfig, since the first only names the
        // group and the second holds its ids.
        model.SetAdConfigData(nlohmann::json{{"data", c.adConfig}}.dump(), false);
        model.SetAdParamsData(nlohmann::json{{"data", c.adParams}}.dump(), false);
        model.InitConfig();
        EXPECT_EQ(model.InterstitialInterval(), c.interval);
        EXPECT_EQ((std::vector<std::string>{model.AdAppId(), model.AdAppKey(), model.BannerId(), model.InterstitialId(),
                                            model.RewardedVedioId()}),
                  c.ids);
    }
}

TEST_F(AdConfigTest, UserIdOfTheUserSystemIsKeptAsText) {
    // The "data" member is itself JSON text, and the number 4711 inside it is stored as the text
    // "4711".
    AdConfigHelper::OnTqUseData(true, R"({"data": "{\"userid\": 4711}"})");
    EXPECT_EQ(engine::Prefs::GetString("Tq_Data_User_Key"), "4711");
    // Three inputs that must not touch the stored id: a failed request, even though it carries a
    // userid, a response without a userid, and text that is not JSON.
    AdConfigHelper::OnTqUseData(false, R"({"data": {"userid": "other"}})");
    AdConfigHelper::OnTqUseData(true, R"({"data": {"name": "other"}})");
    AdConfigHelper::OnTqUseData(true, "garbage");
    EXPECT_EQ(engine::Prefs::GetString("Tq_Data_User_Key"), "4711");
}

TEST_F(AdConfigTest, StartUpEntryPointWaitsOneFrameAndRequestsNothing) {
    int ended = 0;
    int64_t endedAt = 0;
    RoutineHost* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    const int64_t startedAt = engine::Time::frameCount();
    host->StartCoroutine(AdConfigHelper::DownLoadAdConfig(*host, [&] {
        ++ended;
        endedAt = engine::Time::frameCount();
    }));
    // The end callback must not run while the routine is being started.
    EXPECT_EQ(ended, 0);
    app->Frame();
    // The second frame shows that the callback runs once only; endedAt proves that it ran in the
    // first frame after the start.
    app->Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedAt, startedAt + 1);
    // No envelope reached the service, so this entry point waits but downloads nothing.
    EXPECT_FALSE(service.LastEnvelope());
}

}  // namespace
