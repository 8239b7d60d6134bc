#pragma once
// A letter of a word that must be dropped onto its name board.

#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {

class DropByOrder : public MyObjectBehaviour {};

}  // namespace wf
