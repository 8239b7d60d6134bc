#pragma once
// A flask: a puzzle piece whose landing rule knocks out the boss dog it falls on.

#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {

class FlaidBehaviour : public MyObjectBehaviour {
public:
    void OnMyCollisionEnter2D(const Collision2D* other) override;
};

}  // namespace wf
