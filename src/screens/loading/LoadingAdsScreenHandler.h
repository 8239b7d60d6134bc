#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The advert-loading overlay's scene settings.
class LoadingAdsScreenHandler : public GUIHandlerBase {};
}  // namespace wf
