#pragma once
// Shows and hides a group of interface pieces together by playing "Show" or "Hide" on each of
// their animators (the in-level interface uses it for the finale).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class Animator;

class AnimController : public Component {
  public:
    std::vector<Handle<Animator>> listAnim;

    void Show();
    void Hide();

    static void RegisterType();
};

}  // namespace wf
