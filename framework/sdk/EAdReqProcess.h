#pragma once
// The stages of one ad request, each recorded as an analytics event.
#include <string_view>

namespace rkFW::SDK {

enum class EAdReqProcess { REQUEST = 0, SHOW = 1, END = 2, FAILED = 3 };

/// The stage's enumeration name ("SHOW").
constexpr std::string_view ToString(EAdReqProcess process) {
    switch (process) {
        case EAdReqProcess::REQUEST: return "REQUEST";
        case EAdReqProcess::SHOW: return "SHOW";
        case EAdReqProcess::END: return "END";
        case EAdReqProcess::FAILED: return "FAILED";
    }
    return "UNKNOWN";
}

}  // namespace rkFW::SDK
