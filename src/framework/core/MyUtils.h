#pragma once
// The application's copy of the spreadsheet link helper; identical to Utils::GetGoogleSheetLink.

#include <string>
#include <string_view>

namespace wf {

class MyUtils {
  public:
    // The CSV export address of one spreadsheet tab, on the configured host.
    static std::string GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid);
};

}  // namespace wf
