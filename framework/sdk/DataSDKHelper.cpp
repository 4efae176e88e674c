/*
 * Cuts a device identifier down to its tail: a 36-character id is copied from offset 26, one of 10
 * or fewer is copied whole.
 */
#include "framework/sdk/DataSDKHelper.h"

#include "engine/storage/SystemInfo.h"

namespace rkFW::SDK {

std::string DataSDKHelper::GetDeviceId() { return ShortDeviceId(engine::SystemInfo::deviceUniqueIdentifier()); }

std::string DataSDKHelper::ShortDeviceId(std::string_view identifier) {
    constexpr size_t kKept = 10;
    if (identifier.size() <= kKept) return std::string(identifier);
    return std::string(identifier.substr(identifier.size() - kKept));
}

}  // namespace rkFW::SDK
