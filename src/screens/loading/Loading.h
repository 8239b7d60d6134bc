#pragma once
// The loading screen between the map and a level: a backdrop, a spinner and a tip.

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class TipsLoading;

class Loading : public GUIBase {
  public:
    Handle<TipsLoading> TipsLoading_;

    bool Show(const GUIParameter& parameter = {}) override;

    static void RegisterType();
};

// A blocking overlay while an advert loads; nothing under it takes a touch.
class LoadingAdsScreen : public GUIBase {
  public:
    static void RegisterType();
};

}  // namespace wf
