/*
 * Plays ad callbacks from short scripts of steps. A request or show builds the steps, RunScript
 * starts one worker for them, and PlayScript waits out each delay and posts the step to the main
 * thread. A step looks up its callback only when it runs, so a callback replaced in the meantime
 * takes effect and an unset one is skipped.
 */
#include "framework/sdk/InEditorADSDK.h"

#include <utility>

#include "engine/core/Ref.h"
#include "framework/core/OneThreadSynchronizationContext.h"

namespace rkFW::SDK {
namespace {

/// Runs on the worker: each step after its delay, handed to the main thread. The step itself, and
/// the check that the simulator still exists, run there.
void PlayScript(std::stop_token stop, std::shared_ptr<AdDelayClock> clock, engine::Ref<InEditorADSDK> simulator,
                std::vector<std::function<void(InEditorADSDK&)>> steps, std::atomic<bool>& finished) {
    for (auto& step : steps) {
        // A false result ends the script: later steps are never posted, though one already posted
        // can still run.
        if (!clock->Wait(InEditorADSDK::stepDelay, stop)) break;
        OneThreadSynchronizationContext::Instance().Post(
            [simulator, step = std::move(step)](void*) {
                // The simulator may be destroyed between the post and the drain, so the reference
                // is resolved here and not on the worker.
                if (InEditorADSDK* live = simulator.get()) step(*live);
            },
            nullptr);
    }
    // Reached after a stop as well, so each TaskStarted in RunScript gets its TaskEnded.
    clock->TaskEnded();
    finished.store(true, std::memory_order_release);
}

}  // namespace

InEditorADSDK::~InEditorADSDK() {
    // Every worker is told to stop before the first join; otherwise the joins would wait for the
    // scripts one after another.
    for (Task& task : tasks_) task.worker.request_stop();
    tasks_.clear();  // each jthread joins as it goes
}

void InEditorADSDK::SetInitAction(std::function<void(bool)> initActon) { SDKInitAction = std::move(initActon); }

void InEditorADSDK::SetRewardedVedioAction(std::function<void(bool)> loadedAction, std::function<void(bool)> showAction,
                                           std::function<void(bool)> rewardedAction,
                                           std::function<void()> closeAction) {
    RewardedVedioLoadedAction = std::move(loadedAction);
    RewardedVedioShowAction = std::move(showAction);
    RewardedVedioRewardedAction = std::move(rewardedAction);
    RewardedVedioCloseAction = std::move(closeAction);
}

void InEditorADSDK::SetInterstitialAction(std::function<void(bool)> loadedAction, std::function<void(bool)> showAction,
                                          std::function<void()> closeAction) {
    InterstitialLoadedAction = std::move(loadedAction);
    InterstitialShowAction = std::move(showAction);
    InterstitialCloseAction = std::move(closeAction);
}

void InEditorADSDK::Init() {
    // Reports within the call, so SetInitAction has to come first.
    if (SDKInitAction) SDKInitAction(true);
}

// The switch is read when the load step runs on the main thread, not on the worker: the main
// thread may change it at any time, and reading it there needs no lock.
void InEditorADSDK::RequestRewardedVideo() {
    RunScript({[](InEditorADSDK& sdk) {
        if (sdk.RewardedVedioLoadedAction) sdk.RewardedVedioLoadedAction(sdk.IsEditorAdEnable);
    }});
}

void InEditorADSDK::RequestInterstitial() {
    RunScript({[](InEditorADSDK& sdk) {
        if (sdk.InterstitialLoadedAction) sdk.InterstitialLoadedAction(sdk.IsEditorAdEnable);
    }});
}

void InEditorADSDK::ShowRewardedVideo() {
    // With 500 ms before each step, shown is posted at about 500 ms, rewarded at 1000 and closed
    // at 1500.
    RunScript({[](InEditorADSDK& sdk) {
                   if (sdk.RewardedVedioShowAction) sdk.RewardedVedioShowAction(true);
               },
               [](InEditorADSDK& sdk) {
                   if (sdk.RewardedVedioRewardedAction) sdk.RewardedVedioRewardedAction(true);
               },
               [](InEditorADSDK& sdk) {
                   if (sdk.RewardedVedioCloseAction) sdk.RewardedVedioCloseAction();
               }});
}

void InEditorADSDK::ShowInterstitial() {
    RunScript({[](InEditorADSDK& sdk) {
                   if (sdk.InterstitialShowAction) sdk.InterstitialShowAction(true);
               },
               [](InEditorADSDK& sdk) {
                   if (sdk.InterstitialCloseAction) sdk.InterstitialCloseAction();
               }});
}

void InEditorADSDK::RunScript(std::vector<Step> steps) {
    // Removing a task joins its worker, so only tasks whose flag is set are taken: such a worker
    // has nothing left to do but return.
    tasks_.remove_if([](const Task& task) { return task.finished.load(std::memory_order_acquire); });
    std::shared_ptr<AdDelayClock> clock = AdDelayClock::Current();
    // Counted before the thread exists, so the worker's TaskEnded cannot come first.
    clock->TaskStarted();
    // The list keeps elements in place, which the worker's reference to the finished flag needs
    // while other tasks come and go.
    Task& task = tasks_.emplace_back();
    task.worker = std::jthread(PlayScript, std::move(clock), engine::Ref<InEditorADSDK>(this), std::move(steps),
                               std::ref(task.finished));
}

}  // namespace rkFW::SDK
