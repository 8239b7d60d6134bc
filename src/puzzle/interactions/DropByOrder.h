#pragma once
// A letter of a word that must be dropped onto its name board.

#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {

class DropByOrder : public MyObjectBehaviour {
public:
    // Settles on its board or lands on the floor; letters report no landing, they only leave the
    // referee's falling list.
    void OnMyCollisionEnter2D(const Collision2D* other) override;

private:
    void StopFalling();
};

}  // namespace wf
