#pragma once
// The placement that asked for an ad: R_ marks rewarded placements, I_ interstitial ones.
namespace rkFW::SDK {

enum class EAdReqType {
    Undefined = 0,
    R_All = 1,
    R_BallLevelUp = 2,
    R_TowerLevelUp = 3,
    R_DamageLevelUP = 4,
    R_Revive = 5,
    R_ScoreIncrease2Times = 6,
    I_ReChallenge = 7,
    I_Receive = 8,
};

}  // namespace rkFW::SDK
