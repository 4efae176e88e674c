/*
 * Maps ad stages to event names and hands them to the analytics facade. Stages of a whole format
 * have fixed names here, while a placement's stage gets its name from ADReqData.
 */
#include "framework/sdk/SDKDataRecorder.h"

#include "framework/sdk/ADReqData.h"
#include "framework/sdk/DataSDKManager.h"

namespace rkFW::SDK {
namespace {

void Send(const std::string& eventName) { DataSDKManager::Instance().SendEvent(eventName); }

}  // namespace

void SDKDataRecorder::RewardVedioRequest() { Send("Video_request_all"); }
// The text is sent as it stands, spelling included, so altering it changes the name adapters
// receive.
void SDKDataRecorder::RewardVedioLoad(bool isSuccess) { Send(isSuccess ? "Video_load_sucess" : "Video_load_failed"); }
void SDKDataRecorder::RewardVedioShow() { Send("Video_show_all"); }
void SDKDataRecorder::RewardVedioFailed() { Send("Video_failed_all"); }
void SDKDataRecorder::RewardVedioEnd() { Send("Video_end_all"); }

void SDKDataRecorder::InterstitialLoad(bool isSuccess) {
    Send(isSuccess ? "Inter_load_sucess_startGame" : "Inter_load_failed_startGame");
}

void SDKDataRecorder::RecordADProcessEvent(EAdReqType reqType, EAdReqProcess reqProcess) {
    if (reqType == EAdReqType::Undefined) return;
    Send(ADReqData::Instance().GetEvent(reqType, reqProcess));
}

}  // namespace rkFW::SDK
