// A recording's header as written and read: the random state of a recording that starts at a
// level comes back word for word, a header without one (as every recording before it had) reads
// as the seed alone, and a damaged one is refused with what is wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReplayHeader.h"

namespace {

ReplayHeader Header() {
    return {.version = "v1", .levelData = "0123456789abcdef", .seed = 2, .level = 3,
            .progress = {{"Level_Index_Key", 3}}, .width = 540, .height = 960, .random = std::nullopt};
}

TEST(ReplayHeaderTest, TheRandomStateOfALevelComesBackWordForWordAndOlderHeadersHaveNone) {
    std::string problem;
    ReplayHeader atLevel = Header();
    atLevel.random = engine::Random::State{0, 1, 0x80000000u, 0xFFFFFFFFu};
    const std::optional<ReplayHeader> read = ReplayHeader::FromJson(atLevel.ToJson(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->random, atLevel.random);

    const nlohmann::json older = Header().ToJson();
    EXPECT_FALSE(older.contains("random"));
    const std::optional<ReplayHeader> readOlder = ReplayHeader::FromJson(older, problem);
    ASSERT_TRUE(readOlder) << problem;
    EXPECT_EQ(readOlder->random, std::nullopt);
    EXPECT_EQ(readOlder->seed, 2u);
}

TEST(ReplayHeaderTest, ADamagedRandomStateIsRefused) {
    const nlohmann::json damaged[] = {"1 2 3 4", nlohmann::json::array({1, 2, 3}), nlohmann::json::array({1, 2, 3, 4, 5}),
                                      nlohmann::json::array({1, 2, 3, -4}), nlohmann::json::array({1, 2, 3, 4294967296}),
                                      nlohmann::json::array({1, 2, 3, 4.5})};
    for (const nlohmann::json& random : damaged) {
        nlohmann::json json = Header().ToJson();
        json["random"] = random;
        std::string problem;
        EXPECT_FALSE(ReplayHeader::FromJson(json, problem)) << random;
        EXPECT_EQ(problem, "the recording header's \"random\" must be four whole numbers from 0 to 4294967295") << random;
    }
}

}  // namespace
