#pragma once
// A notification hub for ad stages: each notice raises the matching event for its listeners.
#include "engine/core/Event.h"
#include "framework/sdk/IAdNotice.h"

namespace rkFW::SDK {

class AdProcessNotice : public IAdNotice {
public:
    engine::Event<void(EAdType)> RequestHandle;
    engine::Event<void(EAdType)> ShowHandle;
    engine::Event<void(EAdType)> FailedHandle;
    engine::Event<void(EAdType)> EndHandle;

    void RequestNotice(EAdType adType) override;
    void ShowNotice(EAdType adType) override;
    void EndNotice(EAdType adType) override;
    void FailedNotice(EAdType adType) override;
};

}  // namespace rkFW::SDK
