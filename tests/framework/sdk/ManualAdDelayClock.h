#pragma once
// A clock for the ad simulator's worker waits that only the test moves. AdvanceTo returns once
// every wait that ended by then has been released and its worker has posted its step and is
// waiting again or done, so the steps due are in the dispatcher's queue and nothing is timed.
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stop_token>

#include "framework/sdk/AdDelayClock.h"

class ManualAdDelayClock : public rkFW::SDK::AdDelayClock {
public:
    void TaskStarted() override {
        std::lock_guard held(lock_);
        ++running_;
    }

    bool Wait(std::chrono::milliseconds delay, std::stop_token stop) override {
        std::unique_lock held(lock_);
        Waiter& waiter = waiters_.emplace_back(Waiter{now_ + std::chrono::duration<double>(delay).count()});
        --running_;
        settled_.notify_all();
        released_.wait(held, stop, [&] { return waiter.released; });
        const bool released = waiter.released;
        // A released waiter was counted as running again by AdvanceTo.
        if (!released) ++running_;
        waiters_.remove_if([&](const Waiter& each) { return &each == &waiter; });
        return released;
    }

    void TaskEnded() override {
        std::lock_guard held(lock_);
        --running_;
        settled_.notify_all();
    }

    /// Moves the clock to `seconds` and waits until the workers whose waits ended are settled.
    void AdvanceTo(double seconds) {
        std::unique_lock held(lock_);
        // Workers started since the last call first reach their wait, timed from the old time.
        settled_.wait(held, [&] { return running_ == 0; });
        now_ = seconds;
        for (Waiter& waiter : waiters_) {
            if (!waiter.released && waiter.deadline <= now_ + 1e-9) {
                waiter.released = true;
                ++running_;
            }
        }
        released_.notify_all();
        settled_.wait(held, [&] { return running_ == 0; });
    }

    /// Waits not yet released.
    int PendingWaits() {
        std::lock_guard held(lock_);
        int pending = 0;
        for (const Waiter& waiter : waiters_) pending += waiter.released ? 0 : 1;
        return pending;
    }

private:
    struct Waiter {
        double deadline;
        bool released = false;
    };

    std::mutex lock_;
    std::condition_variable_any released_;
    std::condition_variable settled_;
    double now_ = 0;
    int running_ = 0;
    std::list<Waiter> waiters_;
};
