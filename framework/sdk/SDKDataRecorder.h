#pragma once
// Turns the stages of ads into analytics events sent through the analytics facade.
#include "framework/core/Singleton.h"
#include "framework/sdk/EAdReqProcess.h"
#include "framework/sdk/EAdReqType.h"

namespace rkFW::SDK {

class SDKDataRecorder : public Singleton<SDKDataRecorder> {
public:
    /// "Video_request_all".
    void RewardVedioRequest();
    /// "Video_load_sucess" or "Video_load_failed".
    void RewardVedioLoad(bool isSuccess);
    /// "Video_show_all".
    void RewardVedioShow();
    /// "Video_failed_all".
    void RewardVedioFailed();
    /// "Video_end_all".
    void RewardVedioEnd();
    /// "Inter_load_sucess_startGame" or "Inter_load_failed_startGame".
    void InterstitialLoad(bool isSuccess);
    /// The placement's event name for the stage; nothing for the placement Undefined.
    void RecordADProcessEvent(EAdReqType reqType, EAdReqProcess reqProcess);
};

}  // namespace rkFW::SDK
