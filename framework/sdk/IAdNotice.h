#pragma once
// Receives the stages of ads as they happen, by format.
#include "framework/sdk/EAdType.h"

namespace rkFW::SDK {

class IAdNotice {
public:
    virtual ~IAdNotice() = default;
    virtual void RequestNotice(EAdType adType) = 0;
    virtual void ShowNotice(EAdType adType) = 0;
    virtual void EndNotice(EAdType adType) = 0;
    virtual void FailedNotice(EAdType adType) = 0;

protected:
    IAdNotice() = default;
    IAdNotice(const IAdNotice&) = default;
    IAdNotice& operator=(const IAdNotice&) = default;
};

}  // namespace rkFW::SDK
