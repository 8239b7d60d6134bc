#pragma once
// The advert keys start-up hands to the adapter.

#include <string>

namespace wf {

struct MaxKeyInfo {
    std::string UserId;
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string MRECAdUnitId;
};

}  // namespace wf
