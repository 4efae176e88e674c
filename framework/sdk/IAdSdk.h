#pragma once
// An ad service as the ad facade drives it: start-up, loading and showing rewarded videos and
// interstitials, and the banner. Results come back through callbacks the service was handed, on
// the main thread.
namespace rkFW::SDK {

class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    /// The service is initialised.
    virtual bool IsSDKInit() const = 0;
    /// Starts the service; it reports completion through its init callback.
    virtual void Init() = 0;
    /// A rewarded video is loaded and can be shown now.
    virtual bool IsAvailableRewardedVideo() const = 0;
    /// An interstitial is loaded and can be shown now.
    virtual bool IsAvailableInterstitial() const = 0;
    /// Starts loading a rewarded video; the result comes through the load callback.
    virtual void RequestRewardedVideo() = 0;
    /// Starts loading an interstitial.
    virtual void RequestInterstitial() = 0;
    /// Shows the loaded rewarded video; shown, reward and close come through callbacks.
    virtual void ShowRewardedVideo() = 0;
    /// Shows the loaded interstitial; shown and close come through callbacks.
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Removes the banner.
    virtual void DestroyBanner() = 0;

protected:
    IAdSdk() = default;
    IAdSdk(const IAdSdk&) = default;
    IAdSdk& operator=(const IAdSdk&) = default;
};

}  // namespace rkFW::SDK
