#pragma once
// One advert network's key and unit identifiers, as the remote configuration carries them. The
// accessors answer the Android variants, which this build uses. A blank identifier makes the
// advert adapter skip that format.

#include <string>

#include "services/config/ConfigReader.h"

namespace wf {

struct AdsData {
    std::string Key;
    std::string RewardIdAndroid, RewardIdiOS;
    std::string InterstitialIdAndroid, InterstitialIdiOS;
    std::string BannerIdAndroid, BannerIdiOS;
    std::string MRECIdAndroid, MRECIdiOS;
    bool IsEnableOpenAds = false;
    std::string OpenIdAndroid, OpenIdiOS;

    const std::string& OpenId() const { return OpenIdAndroid; }
    const std::string& RewardId() const { return RewardIdAndroid; }
    const std::string& InterstitialId() const { return InterstitialIdAndroid; }
    const std::string& BannerId() const { return BannerIdAndroid; }
    const std::string& MRECId() const { return MRECIdAndroid; }

    // The house provider's units: every format it serves has an identifier.
    static AdsData HouseDefaults();

    void Read(const ConfigReader& r);
};

}  // namespace wf
