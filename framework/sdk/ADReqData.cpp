/*
 * Maps placement ids to their event names, with lookups falling back to an Undefined entry that
 * the constructor puts in. Imports go through two passes over the rows: the first checks the form
 * of every record, the second stores them. A malformed record therefore leaves the map unchanged,
 * while a duplicate key is found only during storing.
 */
#include "framework/sdk/ADReqData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/sdk/JsonText.h"

namespace rkFW::SDK {
namespace {

constexpr std::array<std::string_view, 5> kFields = {"Id", "Request", "Show", "End", "Failed"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The casts are needed because std::tolower is undefined for negative char values, which bytes
    // outside ASCII can have. Texts of different length compare unequal.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// The member of `row` named `field` without regard to case, or null.
const nlohmann::json* FindField(const nlohmann::json& row, std::string_view field) {
    if (!row.is_object()) return nullptr;
    for (const auto& [name, value] : row.items()) {
        if (SameIgnoringCase(name, field)) return &value;
    }
    return nullptr;
}

}  // namespace

// GetData falls back on this entry with at(), which throws if the entry is absent, so it has to
// exist before the first lookup.
ADReqData::ADReqData() { dataDict.emplace(EAdReqType::Undefined, ADReqEventArgs("", "", "", "")); }

const ADReqEventArgs& ADReqData::GetData(EAdReqType reqType) const {
    const auto found = dataDict.find(reqType);
    return found != dataDict.end() ? found->second : dataDict.at(EAdReqType::Undefined);
}

std::string ADReqData::GetEvent(EAdReqType reqType, EAdReqProcess reqProcess) const {
    return GetData(reqType).GetEvent(reqProcess);
}

void ADReqData::AddReqDataEventArgs(const nlohmann::json& rows) {
    if (!rows.is_array()) return;
    for (const nlohmann::json& row : rows) {
        for (std::string_view field : kFields) {
            if (FindField(row, field) == nullptr) return;
        }
        const nlohmann::json& id = *FindField(row, "Id");
        // The value is read as 64 bits so that the range can be tested before narrowing:
        // 2147483648 is rejected here and never reaches the 32-bit read below.
        if (!id.is_number_integer() || id.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            id.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            return;
        }
    }
    for (const nlohmann::json& row : rows) {
        const auto key = static_cast<EAdReqType>(FindField(row, "Id")->get<int32_t>());
        // This also catches duplicates within one list: with new ids 5, 6 and 5, the first two are
        // stored and the third throws.
        if (dataDict.contains(key)) {
            throw std::invalid_argument("ADReqData: placement " + std::to_string(static_cast<int64_t>(key)) +
                                        " is already present");
        }
        dataDict.emplace(key, ADReqEventArgs(JsonText::Of(*FindField(row, "Request")), JsonText::Of(*FindField(row, "Show")),
                                             JsonText::Of(*FindField(row, "End")), JsonText::Of(*FindField(row, "Failed"))));
    }
}

}  // namespace rkFW::SDK
