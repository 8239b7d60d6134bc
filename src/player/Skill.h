#pragma once
// The booster kinds live with the framework (they are stored and sent to analytics); the player
// record reads them from there so that there is only one definition.

#include "framework/core/Skill.h"
