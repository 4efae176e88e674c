#pragma once
// A level timer: measures real time from its start to the moment its result is sent, and hands
// the seconds to its callback once per start.
#include <cstdint>
#include <functional>
#include <string>

class TimeworkData {
public:
    /// `signKey` labels the timer; `dataAction` (may be empty) receives the measured seconds.
    TimeworkData(std::string signKey, std::function<void(float)> dataAction);

    /// Starts the measurement, or restarts a running one, at the current real time since start-up.
    void Start();
    /// Ends a running measurement: calls dataAction with the real seconds since Start, then stops.
    /// Does nothing when not running; while no real time has passed since Start (the same frame)
    /// the measurement keeps running.
    void Send();

    /// A number carried with the measurement (the game recorder keeps the level index here).
    int32_t ExtraInt() const { return extraInt_; }
    void SetExtraInt(int32_t value) { extraInt_ = value; }
    const std::string& signKey() const { return signKey_; }
    /// Real seconds since start-up when the running measurement began; -1 while not running.
    float startTime() const { return startTime_; }

private:
    std::string signKey_;
    int32_t extraInt_ = 0;
    float startTime_ = -1;
    std::function<void(float)> dataAction_;
};
