#pragma once
// Entry animations of a screen's pieces: an element that slides in from one side when made, and
// IsShowCanvas, which pops the listed pieces in and slides the others from the left, the right and
// below back to where the layout put them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class Transform;

class ShowCanvas : public Component {
  public:
    static constexpr float OffLeftX = -300;
    static constexpr float OffRightX = 1300;
    static constexpr float OffBottomY = -160;

    Handle<Transform> uiElement;  // empty: this object's transform
    Vec3 targetPosition{};
    float duration = 2;
    bool isMoving = false;
    bool isScale = false;
    bool isLeftOrRight = false;  // true: from the right
    bool isMovingCenter = false;
    std::vector<Handle<Transform>> ListScale;
    std::vector<Handle<Transform>> ListLeftMoving;
    std::vector<Handle<Transform>> ListRightMoving;
    std::vector<Handle<Transform>> ListBotMoving;

    void IsShowCanvas();

    void Awake() override;

    static void RegisterType();

  private:
    struct Rest {
        Handle<Transform> t;
        Vec3 position;
        Vec3 scale;
    };
    void Remember(const std::vector<Handle<Transform>>& list);
    const Rest* RestOf(const Transform* t) const;
    std::vector<Rest> rest_;
};

}  // namespace wf
