/*
 * Fills an advert record, either with the house units or from remote configuration.
 */
#include "services/config/AdsData.h"

namespace wf {

AdsData AdsData::HouseDefaults() {
    AdsData d;
    // The open-ad switch and identifiers are left at their defaults, off and blank.
    d.Key = "house";
    d.RewardIdAndroid = d.RewardIdiOS = "house_rewarded";
    d.InterstitialIdAndroid = d.InterstitialIdiOS = "house_interstitial";
    d.BannerIdAndroid = d.BannerIdiOS = "house_banner";
    d.MRECIdAndroid = d.MRECIdiOS = "house_mrec";
    return d;
}

// Missing members keep what the field holds. ConfigReader reads a nested record into a fresh one,
// so {"Key": "k"} leaves RewardIdAndroid blank, not "house_rewarded".
void AdsData::Read(const ConfigReader& r) {
    r("Key", Key);
    r("RewardIdAndroid", RewardIdAndroid);
    r("RewardIdiOS", RewardIdiOS);
    r("InterstitialIdAndroid", InterstitialIdAndroid);
    r("InterstitialIdiOS", InterstitialIdiOS);
    r("BannerIdAndroid", BannerIdAndroid);
    r("BannerIdiOS", BannerIdiOS);
    r("MRECIdAndroid", MRECIdAndroid);
    r("MRECIdiOS", MRECIdiOS);
    r("IsEnableOpenAds", IsEnableOpenAds);
    r("OpenIdAndroid", OpenIdAndroid);
    r("OpenIdiOS", OpenIdiOS);
}

}  // namespace wf
