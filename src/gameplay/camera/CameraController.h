#pragma once
// The gameplay camera's mover: glides between sub-level maps and to the finale, and tells what the
// camera shows. Lives on the gameplay camera; the last one created is the Instance.

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "puzzle/CameraBoundRect.h"
#include "level/finale/CameraMover.h"

namespace wf {

class CameraController : public CameraMover {
public:
    static constexpr float GlideSeconds = 1.0f;

    // The camera moved and measured; its own object's camera when the template names none.
    Handle<Camera> mCamera;

    // The controller created last; nullptr once it is destroyed.
    static CameraController* Instance() { return instance_.Get(); }

    // Glides the camera to targetPostion in 1 s (in-out back ease) and then calls back once; calls
    // back at once when the camera is already there.
    void MoveCameraToPosition(Vec3 targetPostion, std::function<void()> callBackAction) override;
    // What the camera shows now; all zero without a camera.
    CameraBoundRect CameraBound() const;

    void Awake() override;

private:
    Transform& Moved() const;

    inline static Handle<CameraController> instance_;
};

}  // namespace wf
