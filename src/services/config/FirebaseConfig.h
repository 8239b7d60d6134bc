#pragma once
// The remote configuration record: advert settings, the attribution key and the review switch.
// Its JSON form is one object whose members are these fields by name.

#include <string>

#include "services/config/AdsData.h"
#include "services/config/AppsFlyerData.h"
#include "services/config/UpdateVersionConfig.h"

namespace wf {

struct FirebaseConfig {
    bool AB_openad_enabled = true;
    int AB_inter_start_level = 5;
    int AB_collapsible_start_level = 5;
    float AB_inter_capping = 20;
    int AdsInterval = 30;
    int MinLevelShowOpenAds = 5;
    std::string AppId;
    AdsData MAXAdsNetwork = AdsData::HouseDefaults();
    AdsData GoogleAdsNetwork = GoogleDefaults(AB_openad_enabled);
    AppsFlyerData AppsflyerInfo;
    UpdateVersionConfig UpdateVersion;
    bool EnableUMP = true;
    bool IsReviewing = false;

    // The second network's defaults: only its app-open switch follows AB_openad_enabled.
    static AdsData GoogleDefaults(bool openAdsEnabled);

    void Read(const ConfigReader& r);
};

}  // namespace wf
