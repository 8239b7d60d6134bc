#pragma once
// A block of ice that freezes the water it falls into.

#include "engine/core/Component.h"

namespace wf {

struct Collision2D;

class Ice : public Component {
public:
    // On water: freezes it, sounds "Water_become_ice" and melts away itself.
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace wf
