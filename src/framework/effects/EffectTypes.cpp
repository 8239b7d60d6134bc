/*
 * Gathers the registration of the interface effects in one call, which has to run before templates
 * naming these types are read.
 */
#include "framework/effects/EffectTypes.h"

#include "framework/effects/AnimController.h"
#include "framework/effects/ChangeTextColor.h"
#include "framework/effects/EffectButtonCtrl.h"
#include "framework/effects/EffectButtonCtrl2.h"
#include "framework/effects/MovingTextHelper.h"
#include "framework/effects/ShowCanvas.h"
#include "framework/effects/TouchArea.h"

namespace wf {

// A new effect type needs its own line here to be registered along with the others.
void RegisterEffectTypes() {
    EffectButtonCtrl::RegisterType();
    EffectButtonCtrl2::RegisterType();
    ShowCanvas::RegisterType();
    ChangeTextColor::RegisterType();
    MovingTextHelper::RegisterType();
    AnimController::RegisterType();
    TouchArea::RegisterType();
}

}  // namespace wf
