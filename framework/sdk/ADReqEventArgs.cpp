/*
 * Stores the four names both as separate fields and in a map keyed by stage. GetEvent reads only
 * the map, so assigning to a field after construction does not change its answer.
 */
#include "framework/sdk/ADReqEventArgs.h"

#include <utility>

namespace rkFW::SDK {

ADReqEventArgs::ADReqEventArgs(std::string request, std::string show, std::string end, std::string failed)
    : Requset(std::move(request)), Show(std::move(show)), End(std::move(end)), Failed(std::move(failed)) {
    // Copies from the members, since the parameters were moved from above.
    eventDict = {{EAdReqProcess::REQUEST, Requset},
                 {EAdReqProcess::SHOW, Show},
                 {EAdReqProcess::END, End},
                 {EAdReqProcess::FAILED, Failed}};
}

std::string ADReqEventArgs::GetEvent(EAdReqProcess reqProcess) const {
    const auto found = eventDict.find(reqProcess);
    // An empty name counts as stored and is returned as it is, without the suffix.
    if (found != eventDict.end()) return found->second;
    return std::string(ToString(reqProcess)) + "_Undefined";
}

}  // namespace rkFW::SDK
