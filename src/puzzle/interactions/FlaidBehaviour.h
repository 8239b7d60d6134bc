#pragma once
// A flask: a puzzle piece whose landing rule knocks out the boss dog it falls on.

#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {

class FlaidBehaviour : public MyObjectBehaviour {};

}  // namespace wf
