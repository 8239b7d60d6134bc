#pragma once
// One paid advert impression, as the advert adapter reports it.

#include <string>

namespace wf {

struct ImpressionData {
    std::string CountryCode;
    std::string AdPlatform;  // "Applovin" for the mediation adapter
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;  // US dollars
    std::string AdFormat;  // "video_reward" for rewarded videos
};

}  // namespace wf
