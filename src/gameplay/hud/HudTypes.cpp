/*
 * Gathers the registrations of the four in-level interface components into one call, so a caller
 * needs none of their headers.
 */
#include "gameplay/hud/HudTypes.h"

#include "gameplay/hud/MapProblemBoard.h"
#include "gameplay/hud/UICheatCreative.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/hud/UISubLevel.h"

namespace wf {

void RegisterHudTypes() {
    UIGamePlay::RegisterType();
    UISubLevel::RegisterType();
    MapProblemBoard::RegisterType();
    UICheatCreative::RegisterType();
}

}  // namespace wf
