#pragma once
// An ad service without an ad network, for development: availability comes from one switch, and
// each load or show plays its callbacks back after fixed delays. The delays run on worker
// threads; every callback is posted to the main-thread dispatcher and runs in its next drain,
// never on the worker.
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/sdk/AdDelayClock.h"
#include "framework/sdk/IAdSdk.h"

namespace rkFW::SDK {

class InEditorADSDK : public engine::Behaviour, public IAdSdk {
public:
    /// Each wait of a script.
    static constexpr std::chrono::milliseconds stepDelay{500};

    InEditorADSDK() = default;
    /// Stops the scripts still waiting (their remaining callbacks are dropped) and joins them.
    ~InEditorADSDK() override;
    InEditorADSDK(const InEditorADSDK&) = delete;
    InEditorADSDK& operator=(const InEditorADSDK&) = delete;

    void SetInitAction(std::function<void(bool)> initActon);
    void SetRewardedVedioAction(std::function<void(bool)> loadedAction, std::function<void(bool)> showAction,
                                std::function<void(bool)> rewardedAction, std::function<void()> closeAction);
    void SetInterstitialAction(std::function<void(bool)> loadedAction, std::function<void(bool)> showAction,
                               std::function<void()> closeAction);

    /// Always true.
    bool IsSDKInit() const override { return true; }
    /// Calls the init callback with true before returning.
    void Init() override;
    bool IsAvailableRewardedVideo() const override { return IsEditorAdEnable; }
    bool IsAvailableInterstitial() const override { return IsEditorAdEnable; }
    /// After one delay: the load callback with the switch as it is then.
    void RequestRewardedVideo() override;
    void RequestInterstitial() override;
    /// After one delay each: shown (true), rewarded (true), closed.
    void ShowRewardedVideo() override;
    /// After one delay each: shown (true), closed.
    void ShowInterstitial() override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}

    /// Whether ads are available and loads succeed; scene data.
    bool IsEditorAdEnable = true;

    std::function<void(bool)> SDKInitAction;
    std::function<void(bool)> RewardedVedioLoadedAction;
    std::function<void(bool)> RewardedVedioShowAction;
    std::function<void(bool)> RewardedVedioRewardedAction;
    std::function<void()> RewardedVedioCloseAction;
    std::function<void(bool)> InterstitialLoadedAction;
    std::function<void(bool)> InterstitialShowAction;
    std::function<void()> InterstitialCloseAction;

private:
    /// One step of a script: what runs on the main thread, with this simulator, after a delay.
    using Step = std::function<void(InEditorADSDK&)>;
    struct Task {
        std::atomic<bool> finished{false};
        std::jthread worker;
    };

    /// Starts a worker that waits before each step and posts it to the dispatcher.
    void RunScript(std::vector<Step> steps);

    std::list<Task> tasks_;
};

}  // namespace rkFW::SDK
