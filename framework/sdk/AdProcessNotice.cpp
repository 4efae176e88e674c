/*
 * Turns the four stage calls into events, so a listener can subscribe to single stages and
 * receives the ad type.
 */
#include "framework/sdk/AdProcessNotice.h"

namespace rkFW::SDK {

void AdProcessNotice::RequestNotice(EAdType adType) { RequestHandle.Invoke(adType); }
void AdProcessNotice::ShowNotice(EAdType adType) { ShowHandle.Invoke(adType); }
void AdProcessNotice::EndNotice(EAdType adType) { EndHandle.Invoke(adType); }
void AdProcessNotice::FailedNotice(EAdType adType) { FailedHandle.Invoke(adType); }

}  // namespace rkFW::SDK
