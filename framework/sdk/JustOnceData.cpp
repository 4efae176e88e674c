/*
 * Guards an action with a mark read from Prefs at construction and set before the action runs, so
 * a nested Send does nothing.
 */
#include "framework/sdk/JustOnceData.h"

#include <utility>

#include "engine/storage/Prefs.h"

namespace rkFW::SDK {

JustOnceData::JustOnceData(std::string signKey, std::function<void()> dataAction)
    : signKey_(std::move(signKey)), isFirst_(engine::Prefs::GetInt(signKey_, 0) == 0),
      dataAction_(std::move(dataAction)) {}

void JustOnceData::Send() {
    if (!isFirst_) return;
    isFirst_ = false;
    engine::Prefs::SetInt(signKey_, 1);
    if (dataAction_) dataAction_();
}

}  // namespace rkFW::SDK
