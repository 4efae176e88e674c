// The game recorder's events pass through the analytics facade: another adapter registered there
// hears them too, after the game's two.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/sdk/DataSDKManager.h"
#include "game/analytics/GameDataRecorder.h"
#include "game/analytics/OrinSDkHelper.h"
#include "services/SdkTest.h"

namespace {

// An adapter that keeps what it hears as plain text. Both LogEvent overloads write to the same
// list, so the list also shows how often and in which order events arrived.
class ListeningDataSdk : public rkFW::SDK::AbstractDataSdk {
public:
    std::vector<std::string> heard;

protected:
    void InitSDK(std::function<void()> onInitComplete) override { onInitComplete(); }
    void LogEvent(const std::string& eventName) override { heard.push_back(eventName); }
    // Joins the parameters to the name, as in "level_start level_id=3". The optional number is
    // left out of the text.
    void LogEvent(const std::string& eventName, std::optional<float>, const services::EventParameters& data) override {
        std::string text = eventName;
        for (const auto& [name, value] : data) text += " " + name + "=" + value;
        heard.push_back(text);
    }
};

class RecorderFacadeTest : public SdkTest {};

TEST_F(RecorderFacadeTest, RecordedEventsReachEveryAdapterOfTheFacadeAfterTheGamesOwn) {
    OrinSDkHelper::OnGameStart();
    app.Frame();
    GameDataRecorder& recorder = GameDataRecorder::Instance();
    recorder.GameStart();  // attaches the game's adapters
    rkFW::SDK::DataSDKManager& facade = rkFW::SDK::DataSDKManager::Instance();
    // The game's two adapters must be in the list before the listener is added, or it would not
    // come after them.
    ASSERT_EQ(facade.dataSdkList.size(), 2u);
    // The listener is a component of the facade's own object, and AddDataSdk is given a reference
    // to it.
    ListeningDataSdk* listener = facade.gameObject().AddComponent<ListeningDataSdk>();
    facade.AddDataSdk(*listener);

    const size_t mark = Calls().size();
    recorder.LevelStart(3);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"level_start level_id=3"});
    // Three lines for two of the game's adapters: the publisher's level call is extra, and the
    // listener above heard a single event.
    EXPECT_EQ(Calls(mark), (std::vector<std::string>{
                               "app_events LogAppEvent {\"logEvent\":\"level_start\",\"parameters\":{\"level_id\":\"3\"}}",
                               "game_analytics NewDesignEvent {\"eventId\":\"level_start\",\"customFields\":{\"level_id\":\"3\"}}",
                               "publisher LevelStarted {\"level\":3}"}));
}

}  // namespace
