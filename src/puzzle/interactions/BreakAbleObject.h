#pragma once
// A piece that breaks, once, when something hits it.

#include "puzzle/interactions/ObstacleController.h"

namespace wf {

class BreakAbleObject : public ObstacleController {};

}  // namespace wf
