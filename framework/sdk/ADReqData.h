#pragma once
// The analytics event names of every ad placement. Placements without an entry use the entry of
// Undefined, whose names are empty.
#include <map>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"
#include "framework/sdk/ADReqEventArgs.h"
#include "framework/sdk/EAdReqType.h"

namespace rkFW::SDK {

class ADReqData : public Singleton<ADReqData> {
public:
    ADReqData();

    /// The entry of `reqType`, or the Undefined entry when it has none.
    const ADReqEventArgs& GetData(EAdReqType reqType) const;
    /// That entry's name for the stage.
    std::string GetEvent(EAdReqType reqType, EAdReqProcess reqProcess) const;

    /// Imports placement rows: `rows` is an array of records (JSON objects), each holding the
    /// fields "Id", "Request", "Show", "End" and "Failed", names matched without regard to case.
    /// The key is the integer Id taken as an EAdReqType, the names are the other fields' texts
    /// (a text as it stands, any other value as its JSON form). Null `rows` imports nothing; so
    /// does a list in which some record lacks a field or has an Id that is not a 32-bit integer. A key
    /// already present (Undefined included) throws std::invalid_argument and ends the import; the
    /// rows before it stay.
    void AddReqDataEventArgs(const nlohmann::json& rows);

    std::map<EAdReqType, ADReqEventArgs> dataDict;
};

}  // namespace rkFW::SDK
