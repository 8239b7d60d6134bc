#pragma once
// A plain bar: stops what falls on it and does nothing else.

#include "puzzle/interactions/ObstacleController.h"

namespace wf {

class Bar : public ObstacleController {};

}  // namespace wf
