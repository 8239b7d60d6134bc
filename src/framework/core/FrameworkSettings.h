#pragma once
// Settings of the framework utilities that deployments may change. Main thread only.

#include <string>

namespace wf {

class FrameworkSettings {
  public:
    // Scheme and host of the spreadsheet service whose CSV exports hold the online tables.
    static const std::string& GoogleSheetHost();
    static void SetGoogleSheetHost(std::string host);
    static constexpr const char* kDefaultGoogleSheetHost = "https://docs.google.com";
};

}  // namespace wf
