#pragma once
// What the level's content asks of the gameplay camera: a glide to a point with a call back on
// arrival. The gameplay camera's controller implements it; the level layer sits below gameplay, so
// it reaches the camera through this base instead of naming the controller.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace wf {

class CameraMover : public Component {
public:
    // Glides the camera to targetPostion; callBackAction runs once when it is there (at once when
    // it already is).
    virtual void MoveCameraToPosition(Vec3 targetPostion, std::function<void()> callBackAction) = 0;

    // The first active camera mover in the loaded scenes; nullptr when there is none.
    static CameraMover* Find() { return GameObject::FindObjectOfType<CameraMover>(); }
};

}  // namespace wf
