#pragma once
// Store addresses and the version-based update prompts carried by the remote configuration.

#include <string>

#include "services/config/ConfigByVersion.h"

namespace wf {

struct UpdateVersionConfig {
    std::string AndroidUrl;
    std::string iOSUrl = "https://example.com/whiskerfall";
    BoolConfigByVersion NotifyUpdate{{{"1.0", true}, {"1.0.3", true}, {"1.0.4", false}}};
    BoolConfigByVersion ForceUpdate{{{"1.0", true}, {"1.0.3", false}}};

    const std::string& GetUpdateURL() const { return AndroidUrl; }

    void Read(const ConfigReader& r) {
        r("AndroidUrl", AndroidUrl);
        r("iOSUrl", iOSUrl);
        r("NotifyUpdate", NotifyUpdate);
        r("ForceUpdate", ForceUpdate);
    }
};

}  // namespace wf
