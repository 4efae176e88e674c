#pragma once
// The analytics event names of one ad placement, one per request stage.
#include <map>
#include <string>

#include "framework/sdk/EAdReqProcess.h"

namespace rkFW::SDK {

class ADReqEventArgs {
public:
    /// An entry without names: every stage reads as "<STAGE>_Undefined".
    ADReqEventArgs() = default;
    ADReqEventArgs(std::string request, std::string show, std::string end, std::string failed);

    /// The name stored for `reqProcess`; without one, the stage's name followed by "_Undefined".
    std::string GetEvent(EAdReqProcess reqProcess) const;

    std::string Requset;
    std::string Show;
    std::string End;
    std::string Failed;
    std::map<EAdReqProcess, std::string> eventDict;
};

}  // namespace rkFW::SDK
