#include "framework/core/FrameworkSettings.h"

namespace wf {
namespace {
std::string& SheetHost() {
    static std::string host = FrameworkSettings::kDefaultGoogleSheetHost;
    return host;
}
}  // namespace

const std::string& FrameworkSettings::GoogleSheetHost() {
    return SheetHost();
}

void FrameworkSettings::SetGoogleSheetHost(std::string host) {
    // One slash joins host and path, however the setting was written.
    while (!host.empty() && host.back() == '/') host.pop_back();
    SheetHost() = host.empty() ? kDefaultGoogleSheetHost : std::move(host);
}

}  // namespace wf
