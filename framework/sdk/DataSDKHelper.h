#pragma once
// Device facts that analytics calls carry.
#include <string>
#include <string_view>

namespace rkFW::SDK {

class DataSDKHelper {
public:
    /// The last 10 characters of the device's unique identifier (all of it when it is shorter).
    static std::string GetDeviceId();
    /// The last 10 characters of `identifier`, or all of a shorter one.
    static std::string ShortDeviceId(std::string_view identifier);
};

}  // namespace rkFW::SDK
