#pragma once
// The ad formats the ad facade serves.
namespace rkFW::SDK {

enum class EAdType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

}  // namespace rkFW::SDK
