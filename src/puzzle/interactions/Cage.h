#pragma once
// A cage standing in the map: a falling piece is trapped in it and the door closes.

#include "puzzle/interactions/ObstacleController.h"

namespace wf {

class Cage : public ObstacleController {
public:
    // "Lock_cage" and the door's "Close".
    void DoMyACtion() override;
};

}  // namespace wf
