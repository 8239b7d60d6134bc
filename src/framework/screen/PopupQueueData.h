#pragma once
// One popup waiting in the screen manager's queue: its screen number and show parameters.

#include "framework/screen/GUITypes.h"

namespace wf {

struct PopupQueueData {
    int Index = -1;
    GUIParameter Datas;
};

}  // namespace wf
