#pragma once
// A piece that breaks, once, when something hits it.

#include "puzzle/interactions/ObstacleController.h"

namespace wf {

struct Collision2D;

class BreakAbleObject : public ObstacleController {
public:
    // Plays "Break" the first time only.
    void DoMyACtion() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace wf
