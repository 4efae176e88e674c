// Per-placement event names: the Undefined fallback, stages without a name, and importing rows.
#include "framework/sdk/ADReqData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"

namespace {

using rkFW::SDK::ADReqData;
using rkFW::SDK::ADReqEventArgs;
using rkFW::SDK::EAdReqProcess;
using rkFW::SDK::EAdReqType;

// The application is declared before the reference, so it exists when Instance() is first called.
// The tests rely on each fixture starting with an unfilled dictionary: several count the entries
// exactly, while others add rows.
class ADReqDataTest : public ::testing::Test {
protected:
    engine::Application app;
    ADReqData& data = ADReqData::Instance();
};

TEST_F(ADReqDataTest, AtCreationOnlyUndefinedExistsWithEmptyNamesAndEveryPlacementFallsBackToIt) {
    EXPECT_EQ(data.dataDict.size(), 1u);
    EXPECT_EQ(data.GetEvent(EAdReqType::R_Revive, EAdReqProcess::SHOW), "");
    // Comparing addresses shows that the fallback hands out the Undefined entry itself, not an
    // equal copy.
    EXPECT_EQ(&data.GetData(EAdReqType::I_Receive), &data.dataDict.at(EAdReqType::Undefined));
}

TEST_F(ADReqDataTest, AnEntryWithoutItsMapNamesEachStageUndefined) {
    // An entry built without names makes up "<stage>_Undefined". That differs from the
    // dictionary's own Undefined entry, which answers with an empty string.
    const ADReqEventArgs empty;
    EXPECT_EQ(empty.GetEvent(EAdReqProcess::SHOW), "SHOW_Undefined");
    EXPECT_EQ(empty.GetEvent(EAdReqProcess::FAILED), "FAILED_Undefined");
    const ADReqEventArgs named("a", "b", "c", "d");
    EXPECT_EQ(named.GetEvent(EAdReqProcess::REQUEST), "a");
    EXPECT_EQ(named.GetEvent(EAdReqProcess::END), "c");
}

TEST_F(ADReqDataTest, RowsImportWithFieldNamesInAnyCaseAndValuesAsText) {
    // Id 5 is R_Revive, as the lookups below show. The number 12 becomes the text "12", and the
    // unknown "extra" field does not spoil the row.
    data.AddReqDataEventArgs(nlohmann::json::parse(R"([
        {"id": 5, "REQUEST": "r", "show": 12, "End": "e", "failed": "f", "extra": true}])"));
    EXPECT_EQ(data.GetEvent(EAdReqType::R_Revive, EAdReqProcess::REQUEST), "r");
    EXPECT_EQ(data.GetEvent(EAdReqType::R_Revive, EAdReqProcess::SHOW), "12");
    EXPECT_EQ(data.GetEvent(EAdReqType::R_Revive, EAdReqProcess::FAILED), "f");
}

// A bad row rejects the whole list: in the first one, row 5 is complete, yet it is not stored
// because row 6 lacks Failed. 4294967301 is 2^32 + 5, which would turn into the valid id 5 if it
// were cut to 32 bits.
TEST_F(ADReqDataTest, ListsWithAMissingFieldOrABadIdOrNoListImportNothing) {
    for (const char* rows : {R"([{"Id": 5, "Request": "r", "Show": "s", "End": "e", "Failed": "f"},
                                 {"Id": 6, "Request": "r", "Show": "s", "End": "e"}])",
                             R"([{"Id": "5", "Request": "r", "Show": "s", "End": "e", "Failed": "f"}])",
                             R"([{"Id": 4294967301, "Request": "r", "Show": "s", "End": "e", "Failed": "f"}])",
                             R"([7])", "null", R"({"Id": 5})"}) {
        SCOPED_TRACE(rows);
        data.AddReqDataEventArgs(nlohmann::json::parse(rows));
        EXPECT_EQ(data.dataDict.size(), 1u);
    }
}

// Unlike a malformed list, a duplicate key is found while rows are being stored. Row 1 goes in,
// row 0 collides with the built-in Undefined and throws, and row 2 is never reached, which leaves
// two entries.
TEST_F(ADReqDataTest, AKeyAlreadyPresentEndsTheImportAndKeepsTheRowsBefore) {
    const auto rows = nlohmann::json::parse(R"([
        {"Id": 1, "Request": "r", "Show": "s", "End": "e", "Failed": "f"},
        {"Id": 0, "Request": "r", "Show": "s", "End": "e", "Failed": "f"},
        {"Id": 2, "Request": "r", "Show": "s", "End": "e", "Failed": "f"}])");
    EXPECT_THROW(data.AddReqDataEventArgs(rows), std::invalid_argument);
    EXPECT_EQ(data.dataDict.size(), 2u);
    EXPECT_TRUE(data.dataDict.contains(EAdReqType::R_All));
    EXPECT_EQ(data.GetEvent(EAdReqType::Undefined, EAdReqProcess::SHOW), "");
}

}  // namespace
