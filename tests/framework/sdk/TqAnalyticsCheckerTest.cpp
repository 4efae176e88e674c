// The conversion trigger: the immediate chance, counted goals, the playing-time goal on the game
// clock, the stored flag that makes later starts convert at once, and rules it cannot use.
#include "framework/sdk/TqAnalyticsChecker.h"

#include <gtest/gtest.h>

#include <string>

#include "ConfigServiceTest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/sdk/AdConfigModel.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using rkFW::TqAnalyticsChecker;

// Feeds one rules document to the configuration model, starts a checker on it and counts how often
// its conversion callback runs. Tests then send events or step the application's clock, and
// compare the count with the flag kept in the preferences. The count belongs to the fixture, so it
// adds up over all the checkers a test starts.
class TqAnalyticsCheckerTest : public ConfigServiceTest {
protected:
    /// A checker started on `rules` (the conversion-trigger document).
    TqAnalyticsChecker& Start(const nlohmann::json& rules) {
        // The model must hold the rules before StartAnalytics, because a priority of 100 already
        // converts inside that call.
        rkFW::SDK::AdConfigModel::Instance().SetTqAnalyticsData(nlohmann::json{{"data", rules}}.dump(), false);
        TqAnalyticsChecker* checker = engine::GameObject::Create("Checker")->AddComponent<TqAnalyticsChecker>();
        checker->StartAnalytics([this] { ++conversions; });
        return *checker;
    }
    bool Stored() const { return engine::Prefs::GetInt("Local_TQ_Analytics_Action_Key") == 1; }

    int conversions = 0;
};

TEST_F(TqAnalyticsCheckerTest, PriorityHundredConvertsAtOnceAndTheNextStartRunsTheActionWithoutRules) {
    Start({{"priority", "100"}});
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(Stored());
    Restart();
    TqAnalyticsChecker& next = Start(nlohmann::json::object());
    // One conversion comes from each start. The second had no rules to convert on, so it came from
    // the stored flag.
    EXPECT_EQ(conversions, 2);
    EXPECT_TRUE(next.isFinishAnalytics);
    EXPECT_TRUE(next.configDict.empty()) << "the rules are not read again";
}

TEST_F(TqAnalyticsCheckerTest, PriorityDrawsFromZeroToHundredInclusive) {
    // Over many draws, 0 converts about once in 101 and a negative priority never. The rules are
    // read again on one checker; reading them does not look at the stored flag.
    TqAnalyticsChecker& zero = Start({{"priority", 0}});
    // With the draw made by Start this is 2020 draws, so about 2020 / 101 = 20 conversions are
    // expected, well inside the bounds of 0 and 60.
    for (int run = 1; run < 2020; ++run) {
        // A conversion leaves the checker finished, and a finished one does not convert again.
        zero.isFinishAnalytics = false;
        zero.InitTqAnalyticsConfig();
    }
    EXPECT_GT(conversions, 0);
    EXPECT_LT(conversions, 60);
    // Count and store are cleared together: a flag left in the store would make the next Start
    // convert at once.
    conversions = 0;
    engine::Prefs::DeleteAll();  // the conversions above were stored
    TqAnalyticsChecker& negative = Start({{"priority", "-1"}});
    for (int run = 1; run < 300; ++run) negative.InitTqAnalyticsConfig();
    EXPECT_EQ(conversions, 0);
}

TEST_F(TqAnalyticsCheckerTest, CountedGoalConvertsWhenReachedAndOnlyOnce) {
    TqAnalyticsChecker& checker = Start({{"config", R"([{"strategy": 3, "aims": 2}])"}});
    checker.RewardShowCheck();
    EXPECT_EQ(conversions, 0);
    checker.InterstitialShowCheck();  // no goal for strategy 4
    EXPECT_EQ(conversions, 0);
    checker.RewardShowCheck();
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(Stored());
    checker.RewardShowCheck();
    checker.CheckPass(10);
    EXPECT_EQ(conversions, 1);
}

TEST_F(TqAnalyticsCheckerTest, GoalOfZeroConvertsOnTheFirstCountedEvent) {
    // The braces build an array holding one object, with its numbers as strings; the test above
    // passes the array as JSON text instead.
    TqAnalyticsChecker& checker = Start({{"config", {{{"strategy", "4"}, {"aims", "0"}}}}});
    EXPECT_EQ(conversions, 0);
    checker.InterstitialShowCheck();
    EXPECT_EQ(conversions, 1);
}

TEST_F(TqAnalyticsCheckerTest, PlayingTimeGoalConvertsAfterThatManySecondsOfGameTime) {
    Start({{"config", {{{"strategy", 10}, {"aims", 300}}}}});
    // 299.9 s stays below the goal of 300 and 300.1 s is past it, so no check depends on hitting
    // 300 exactly.
    app->StepBy(299.9);
    EXPECT_EQ(conversions, 0);
    app->StepBy(0.2);
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(Stored());
}

TEST_F(TqAnalyticsCheckerTest, RulesItCannotUseSetNoGoalAndSayWhy) {
    struct BadRules {
        const char* name;
        nlohmann::json rules;
        int warnings;
        size_t goals;
    };
    // The cases share one store and one count, so a conversion in one case would also fail those
    // after it.
    for (const BadRules& bad : {
             BadRules{"no rules", nlohmann::json::object(), 0, 0},
             BadRules{"config not an array", {{"config", "{\"strategy\": 3}"}}, 1, 0},
             BadRules{"aims not an integer", {{"config", {{{"strategy", 3}, {"aims", "two"}}}}}, 1, 0},
             BadRules{"repeated strategy: the first stays", {{"config", {{{"strategy", 3}, {"aims", 5}}, {{"strategy", 3}, {"aims", 1}}}}}, 1, 1},
             BadRules{"priority not an integer", {{"priority", "often"}}, 1, 0},
         }) {
        SCOPED_TRACE(bad.name);
        LogCapture log;
        TqAnalyticsChecker& checker = Start(bad.rules);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), static_cast<size_t>(bad.warnings));
        EXPECT_EQ(checker.configDict.size(), bad.goals);
        // One counted event would meet the repeated rule's aim of 1 but not the first rule's 5, so
        // no conversion shows which one was kept.
        checker.RewardShowCheck();
        EXPECT_EQ(conversions, 0);
        EXPECT_FALSE(Stored());
    }
}

}  // namespace
