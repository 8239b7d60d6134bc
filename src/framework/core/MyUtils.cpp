/*
 * Passes both ids straight to Utils, which builds the whole link.
 */
#include "framework/core/MyUtils.h"

#include "framework/core/Utils.h"

namespace wf {

std::string MyUtils::GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid) {
    return Utils::GetGoogleSheetLink(idsheet, idgid);
}

}  // namespace wf
