/*
 * Moves the gameplay camera and reports the area it shows. Both work on mCamera, which Awake fills
 * from its own object when it was left unset.
 */
#include "gameplay/camera/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace wf {

void CameraController::Awake() {
    // A later controller simply takes the place of an earlier one.
    instance_.Reset(this);
    if (!mCamera) mCamera.Reset(GetComponent<Camera>());
}

// Without a camera the controller's own object is moved instead, so a glide still runs and its
// callback still comes.
Transform& CameraController::Moved() const {
    if (Camera* cam = mCamera.Get()) return cam->transform();
    return transform();
}

void CameraController::MoveCameraToPosition(Vec3 targetPostion, std::function<void()> callBackAction) {
    Transform& t = Moved();
    Vec3 gap = t.position() - targetPostion;
    // Already there (within the engine's vector equality): no glide, answer in the same frame.
    if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < 1e-10f) {
        if (callBackAction) callBackAction();
        return;
    }
    auto tween = DOMove(t, targetPostion, GlideSeconds)->SetEase(Ease::InOutBack);
    if (callBackAction) tween->OnComplete(std::move(callBackAction));
}

CameraBoundRect CameraController::CameraBound() const {
    const Camera* cam = mCamera.Get();
    if (!cam) return {};
    Vec3 centre = cam->transform().position();
    // Centre first, then half the width and half the height.
    return {centre.x, centre.y, cam->HalfWidth(), cam->HalfHeight()};
}

}  // namespace wf
