#pragma once
// The attribution service's developer key and application id, as the remote configuration
// carries them.

#include <string>

#include "services/config/ConfigReader.h"

namespace wf {

struct AppsFlyerData {
    std::string AppKey;
    std::string AppId;

    void Read(const ConfigReader& r) {
        r("AppKey", AppKey);
        r("AppId", AppId);
    }
};

}  // namespace wf
