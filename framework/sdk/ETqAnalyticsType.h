#pragma once
// The conversion trigger's strategy ids, as the config service's rules name them.
namespace rkFW {

enum class ETqAnalyticsType { ShowReward = 3, ShoInterstitialw = 4, PlayingTime = 10 };

}  // namespace rkFW
