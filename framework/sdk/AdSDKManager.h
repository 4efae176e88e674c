#pragma once
// The framework's single entry point for ads: rewarded videos, interstitials and a banner. It
// drives the installed ad service, paces interstitials by a cool-down in real time and a
// show-every-n-th rule, hands results back through the caller's callbacks, and records every
// stage of an ad as an analytics event. Main thread only.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"
#include "framework/sdk/EAdReqType.h"
#include "framework/sdk/IAdSdk.h"
#include "framework/sdk/InEditorADSDK.h"

namespace rkFW::SDK {

class AdSDKManager : public MonoSingleton<AdSDKManager>, public IAdSdk {
public:
    /// Installs the ad simulator on this object as the service, hands it this facade's callbacks
    /// and starts it. Every other operation needs it first (std::logic_error otherwise).
    void Init() override;

    bool IsSDKInit() const override;
    bool IsAvailableRewardedVideo() const override;
    bool IsAvailableInterstitial() const override;

    /// Shows a rewarded video for `reqType` when one is available: `rewardCallback` then hears,
    /// once, at the close, whether the reward was reported before it. Otherwise calls
    /// `adUnavailableCallback` (if given) and starts a new load.
    void TryShowRewardedVideo(std::function<void()> adUnavailableCallback, std::function<void(bool)> rewardCallback,
                              EAdReqType reqType);
    /// As TryShowRewardedVideo; an unavailable video is reported as `callBack(false)`.
    void ShowRewardedVideo(std::function<void(bool)> callBack, EAdReqType reqType);
    /// A paced interstitial for `reqType`. `closeCallBack` runs exactly once: at once when nothing
    /// is shown (none loaded, within the cool-down, or skipped by the interval rule), else when the
    /// interstitial closes. With none loaded a new load starts.
    void TryShowInterstitial(std::function<void()> closeCallBack, EAdReqType reqType);
    /// The cool-down in whole seconds and the interval (0 turns the rule off).
    void SetInterstitialCD(int seconds, int intervalNum);

    /// Records the request ("Video_request_all" and the REQUEST stage), then starts a load.
    void RequestRewardedVideo() override;
    /// Records the REQUEST stage of the latest interstitial placement, then starts a load.
    void RequestInterstitial() override;
    /// Forwarded to the service unchanged, without pacing or recording.
    void ShowRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    /// Raised with the result of every rewarded-video load.
    engine::Event<void(bool)> RequestRewardVedioHandle;
    /// For listeners of banner clicks; no service reports clicks, so it is never raised.
    engine::Event<void()> BannerClickHandle;

    /// The installed service.
    engine::Ref<InEditorADSDK> adSdk;
    std::function<void(bool)> rewardedVideoRewardCallBack;
    std::function<void()> interstitialCloseCallBack;
    /// Real seconds since start-up at the last interstitial shown; 0 at start.
    float lastInterstitialTime = 0;
    /// Least real seconds between two interstitials.
    float InterstitialCD = 15.0f;
    /// Show only every n-th interstitial that passed the cool-down; 0 is off.
    int InterstitialInterval = 0;
    /// Interstitial requests that passed the cool-down while the interval rule is on.
    int InterstitialNum = 0;
    /// The service reported the reward for the rewarded video being shown.
    bool isGotReward = false;
    EAdReqType rewardvedioReqType = EAdReqType::Undefined;
    EAdReqType InterstitialReqType = EAdReqType::Undefined;

private:
    /// The service; std::logic_error before Init or once the service is gone.
    InEditorADSDK& Service() const;
    /// Shows a loaded rewarded video or reports it unavailable through `onUnavailable`.
    void ShowOrRequestRewardedVideo(std::function<void()> onUnavailable, std::function<void(bool)> rewardCallback,
                                    EAdReqType reqType);
    bool CheckInterstitialInterval();

    void OnSDKInit(bool ok);
    void OnRewardedVedioLoad(bool ok);
    void OnRewardedVedioShow(bool ok);
    void OnRewardedVedioRewarded(bool value);
    void OnRewardedVedioClose();
    void OnInterstitialLoad(bool ok);
    void OnInterstitialShow(bool ok);
    void OnInterstitialClose();
};

}  // namespace rkFW::SDK
