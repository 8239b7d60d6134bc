/*
 * Registers the level driver first, then the in-level interface's types.
 */
#include "gameplay/driver/DriverTypes.h"

#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/hud/HudTypes.h"

namespace wf {

void RegisterDriverTypes() {
    GamePlayManager::RegisterType();
    RegisterHudTypes();
}

}  // namespace wf
