#pragma once
// An event sent once per installation: the first Send runs the action and remembers in Prefs that
// it ran, so later calls, in this run or after a restart, do nothing.
#include <functional>
#include <string>

namespace rkFW::SDK {

class JustOnceData {
public:
    /// Reads the integer stored under `signKey` (0 when absent): 0 means not sent yet.
    JustOnceData(std::string signKey, std::function<void()> dataAction);

    /// The first time ever: stores 1 under the key, then runs the action (if given).
    void Send();

    const std::string& signKey() const { return signKey_; }
    bool isFirst() const { return isFirst_; }

private:
    std::string signKey_;
    bool isFirst_;
    std::function<void()> dataAction_;
};

}  // namespace rkFW::SDK
