#pragma once
// A letter of a word that must be dropped onto its name board.

#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {

class DropByOrder : public MyObjectBehaviour {
public:
    // Settles on its board or lands on the floor; letters never tell the referee.
    void OnMyCollisionEnter2D(const Collision2D* other) override;
};

}  // namespace wf
