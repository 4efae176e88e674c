// Parsing the config service's documents: nesting is limited whatever the document's width, and
// brackets inside strings are text, not nesting.
#include <gtest/gtest.h>

#include <string>

#include "framework/sdk/JsonText.h"

namespace {

using rkFW::SDK::JsonText;

/// `depth` levels of alternating arrays and objects around a number.
std::string Nested(int depth) {
    std::string open;
    std::string close;
    for (int level = 0; level < depth; ++level) {
        open += level % 2 == 0 ? "[" : "{\"k\":";
        close.insert(0, level % 2 == 0 ? "]" : "}");
    }
    return open + "1" + close;
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndDeeperIsRefused) {
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::maxDepth)));
    EXPECT_FALSE(JsonText::Parse(Nested(JsonText::maxDepth + 1)));
    EXPECT_FALSE(JsonText::Parse(Nested(10000)));
}

TEST(JsonTextTest, BracketsInsideStringsAreNotNesting) {
    const std::string brackets(2 * JsonText::maxDepth, '[');
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"[\"" + brackets + "\"]", brackets},
        // An escaped quote does not end the string, so the brackets after it are still text.
        {"{\"k\": \"\\\"" + brackets + "\"}", "\"" + brackets},
        {"[\"\\\\\", \"" + brackets + "\"]", brackets},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<nlohmann::json> parsed = JsonText::Parse(text);
        ASSERT_TRUE(parsed) << text;
        const nlohmann::json& value = parsed->is_array() ? parsed->back() : parsed->at("k");
        EXPECT_EQ(value.get<std::string>(), expected) << text;
    }
}

TEST(JsonTextTest, AWideListOfObjectsParsesWhole) {
    // Wide enough that parsing with work per member at the end of each nested object (quadratic)
    // would not finish; a parse linear in the text takes a fraction of a second.
    constexpr int count = 50000;
    std::string text = "{\"data\": [";
    for (int i = 0; i < count; ++i) text += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
    text += "]}";
    const std::optional<nlohmann::json> parsed = JsonText::Parse(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->at("data").size(), static_cast<size_t>(count));
    EXPECT_EQ(parsed->at("data").back().at("id"), count - 1);
}

}  // namespace
