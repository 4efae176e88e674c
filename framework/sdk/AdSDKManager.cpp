/*
 * Connects callers that want an ad with the service that loads and shows it. A request stores its
 * placement type and callback here, the service reports back through the handlers wired in Init,
 * and the close handler finally runs the stored callback. There is one slot of each kind for
 * rewarded videos and one for interstitials, so the handlers work with the latest request. When
 * nothing is loaded, the caller is told first and a new load is started after that.
 */
#include "framework/sdk/AdSDKManager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/sdk/SDKDataRecorder.h"

namespace rkFW::SDK {
namespace {

/// A service callback that calls `Method` on the facade while it exists.
template <auto Method, class... Args>
std::function<void(Args...)> Forward(AdSDKManager* manager) {
    // The lambda holds a Ref, not the raw pointer, so a report that arrives after the facade is
    // destroyed does nothing instead of using a dangling pointer.
    return [self = engine::Ref<AdSDKManager>(manager)](Args... args) {
        if (AdSDKManager* live = self.get()) (live->*Method)(args...);
    };
}

}  // namespace

void AdSDKManager::Init() {
    InEditorADSDK* service = gameObject().AddComponent<InEditorADSDK>();
    // Set before the service starts, because OnSDKInit reaches it through Service(), which throws
    // while this is null.
    adSdk = service;
    service->SetInitAction(Forward<&AdSDKManager::OnSDKInit, bool>(this));
    service->SetRewardedVedioAction(
        Forward<&AdSDKManager::OnRewardedVedioLoad, bool>(this), Forward<&AdSDKManager::OnRewardedVedioShow, bool>(this),
        Forward<&AdSDKManager::OnRewardedVedioRewarded, bool>(this), Forward<&AdSDKManager::OnRewardedVedioClose>(this));
    service->SetInterstitialAction(Forward<&AdSDKManager::OnInterstitialLoad, bool>(this),
                                   Forward<&AdSDKManager::OnInterstitialShow, bool>(this),
                                   Forward<&AdSDKManager::OnInterstitialClose>(this));
    // Comes last, so that results reported during start-up already find their callbacks.
    service->Init();
}

InEditorADSDK& AdSDKManager::Service() const {
    InEditorADSDK* service = adSdk.get();
    if (service == nullptr) throw std::logic_error("AdSDKManager: no ad service; Init must run first");
    return *service;
}

bool AdSDKManager::IsSDKInit() const { return Service().IsSDKInit(); }
bool AdSDKManager::IsAvailableRewardedVideo() const { return Service().IsAvailableRewardedVideo(); }
bool AdSDKManager::IsAvailableInterstitial() const { return Service().IsAvailableInterstitial(); }

void AdSDKManager::TryShowRewardedVideo(std::function<void()> adUnavailableCallback,
                                        std::function<void(bool)> rewardCallback, EAdReqType reqType) {
    ShowOrRequestRewardedVideo(std::move(adUnavailableCallback), std::move(rewardCallback), reqType);
}

void AdSDKManager::ShowRewardedVideo(std::function<void(bool)> callBack, EAdReqType reqType) {
    std::function<void()> reportUnavailable;
    // The lambda takes its own copy before callBack is moved away below. With no callBack it stays
    // empty, since calling an empty std::function throws.
    if (callBack) reportUnavailable = [callBack] { callBack(false); };
    ShowOrRequestRewardedVideo(std::move(reportUnavailable), std::move(callBack), reqType);
}

void AdSDKManager::ShowOrRequestRewardedVideo(std::function<void()> onUnavailable,
                                              std::function<void(bool)> rewardCallback, EAdReqType reqType) {
    // Stored on both paths, because the request, show and close events are recorded with this
    // type.
    rewardvedioReqType = reqType;
    if (Service().IsAvailableRewardedVideo()) {
        rewardedVideoRewardCallBack = std::move(rewardCallback);
        // Clears the reward of the previous video before showing, so that closing this one early
        // reports false.
        isGotReward = false;
        Service().ShowRewardedVideo();
        return;
    }
    if (onUnavailable) onUnavailable();
    RequestRewardedVideo();
}

void AdSDKManager::TryShowInterstitial(std::function<void()> closeCallBack, EAdReqType reqType) {
    InterstitialReqType = reqType;
    if (!Service().IsAvailableInterstitial()) {
        if (closeCallBack) closeCallBack();
        RequestInterstitial();
        return;
    }
    const float elapsed = engine::Time::realtimeSinceStartup() - lastInterstitialTime;
    // Within the cool-down the second test is not evaluated, so such a request does not advance
    // the interval counter. With a cool-down of 15 and the last show at 100 s, a request at 110 s
    // is refused here and one at 116 s goes on to the interval rule.
    if (elapsed < InterstitialCD || !CheckInterstitialInterval()) {
        if (closeCallBack) closeCallBack();
        return;
    }
    interstitialCloseCallBack = std::move(closeCallBack);
    // The cool-down runs from the show, not the close, so the time the ad is on screen counts
    // towards it.
    lastInterstitialTime = engine::Time::realtimeSinceStartup();
    Service().ShowInterstitial();
}

bool AdSDKManager::CheckInterstitialInterval() {
    // Returning here for 0 also avoids a remainder by zero and leaves the counter still.
    if (InterstitialInterval == 0) return true;
    // With an interval of 3, counts 0 and 3 pass while 1, 2, 4 and 5 are skipped, so the first
    // request shows.
    const bool passes = InterstitialNum % InterstitialInterval == 0;
    ++InterstitialNum;
    return passes;
}

// The counter is kept when the interval changes: at count 4, a new interval of 3 skips 4 and 5 and
// shows at 6.
void AdSDKManager::SetInterstitialCD(int seconds, int intervalNum) {
    InterstitialCD = static_cast<float>(seconds);
    InterstitialInterval = intervalNum;
}

void AdSDKManager::RequestRewardedVideo() {
    SDKDataRecorder::Instance().RewardVedioRequest();
    SDKDataRecorder::Instance().RecordADProcessEvent(rewardvedioReqType, EAdReqProcess::REQUEST);
    Service().RequestRewardedVideo();
}

void AdSDKManager::RequestInterstitial() {
    SDKDataRecorder::Instance().RecordADProcessEvent(InterstitialReqType, EAdReqProcess::REQUEST);
    Service().RequestInterstitial();
}

void AdSDKManager::ShowRewardedVideo() { Service().ShowRewardedVideo(); }
void AdSDKManager::ShowInterstitial() { Service().ShowInterstitial(); }
void AdSDKManager::ShowBanner() { Service().ShowBanner(); }
void AdSDKManager::HideBanner() { Service().HideBanner(); }
void AdSDKManager::DestroyBanner() { Service().DestroyBanner(); }

void AdSDKManager::OnSDKInit(bool ok) {
    if (!ok) return;
    // The first loads go straight to the service, so they are not recorded as requests of a
    // placement.
    Service().RequestInterstitial();
    Service().RequestRewardedVideo();
}

void AdSDKManager::OnRewardedVedioLoad(bool ok) {
    SDKDataRecorder::Instance().RewardVedioLoad(ok);
    RequestRewardVedioHandle.Invoke(ok);
}

void AdSDKManager::OnRewardedVedioShow(bool ok) {
    SDKDataRecorder& recorder = SDKDataRecorder::Instance();
    if (ok) {
        recorder.RewardVedioShow();
        recorder.RecordADProcessEvent(rewardvedioReqType, EAdReqProcess::SHOW);
    } else {
        recorder.RewardVedioFailed();
        recorder.RecordADProcessEvent(rewardvedioReqType, EAdReqProcess::FAILED);
    }
}

// The value is just kept here; OnRewardedVedioClose passes it on, so the reward has to be reported
// before the close.
void AdSDKManager::OnRewardedVedioRewarded(bool value) { isGotReward = value; }

void AdSDKManager::OnRewardedVedioClose() {
    SDKDataRecorder::Instance().RewardVedioEnd();
    SDKDataRecorder::Instance().RecordADProcessEvent(rewardvedioReqType, EAdReqProcess::END);
    // Taken out first: the callback may start the next rewarded video, which stores a new one.
    std::function<void(bool)> callback = std::exchange(rewardedVideoRewardCallBack, nullptr);
    if (callback) callback(isGotReward);
}

void AdSDKManager::OnInterstitialLoad(bool ok) {
    // Load results are recorded only while the latest placement type is Undefined, as it is for
    // the loads at start-up.
    if (InterstitialReqType == EAdReqType::Undefined) SDKDataRecorder::Instance().InterstitialLoad(ok);
}

void AdSDKManager::OnInterstitialShow(bool ok) {
    SDKDataRecorder::Instance().RecordADProcessEvent(InterstitialReqType,
                                                     ok ? EAdReqProcess::SHOW : EAdReqProcess::FAILED);
}

void AdSDKManager::OnInterstitialClose() {
    SDKDataRecorder::Instance().RecordADProcessEvent(InterstitialReqType, EAdReqProcess::END);
    // Emptied before the call, so the callback runs once and may itself start another
    // interstitial, whose callback is then not wiped.
    std::function<void()> callback = std::exchange(interstitialCloseCallBack, nullptr);
    if (callback) callback();
}


}  // namespace rkFW::SDK
