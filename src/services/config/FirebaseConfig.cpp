/*
 * Fills the configuration record from remote JSON, member by member, over the values it already
 * holds.
 */
#include "services/config/FirebaseConfig.h"

namespace wf {

AdsData FirebaseConfig::GoogleDefaults(bool openAdsEnabled) {
    AdsData d;
    d.IsEnableOpenAds = openAdsEnabled;
    d.OpenIdAndroid = d.OpenIdiOS = "house_open";
    d.BannerIdAndroid = d.BannerIdiOS = "house_banner";
    return d;
}

void FirebaseConfig::Read(const ConfigReader& r) {
    r("AB_openad_enabled", AB_openad_enabled);
    // The record is built in declaration order: the default second network takes the switch read.
    GoogleAdsNetwork = GoogleDefaults(AB_openad_enabled);
    r("AB_inter_start_level", AB_inter_start_level);
    r("AB_collapsible_start_level", AB_collapsible_start_level);
    r("AB_inter_capping", AB_inter_capping);
    r("AdsInterval", AdsInterval);
    r("MinLevelShowOpenAds", MinLevelShowOpenAds);
    r("AppId", AppId);
    r("MAXAdsNetwork", MAXAdsNetwork);
    // Must follow the rebuild above, which would overwrite what is read here. A remote object
    // replaces those defaults whole, so one without IsEnableOpenAds has it false, whatever
    // AB_openad_enabled says.
    r("GoogleAdsNetwork", GoogleAdsNetwork);
    r("AppsflyerInfo", AppsflyerInfo);
    r("UpdateVersion", UpdateVersion);
    r("EnableUMP", EnableUMP);
    r("IsReviewing", IsReviewing);
}

}  // namespace wf
