/*
 * Enters the camera controller and four scenery components in the global type registry. Each entry
 * ties a type name to a class, and each field name to a member pointer, so objects can be
 * described by text. The public function passes straight on to the file's own helper.
 */
#include "gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/scenery/Border.h"
#include "gameplay/scenery/MovingBackGround.h"
#include "gameplay/scenery/MovingHemstitch.h"
#include "gameplay/scenery/ParticleSystemAdjuster.h"

namespace wf {

namespace {

// Names here are plain strings that the compiler does not check against the members: renaming a
// member leaves its text name as it was, and a new member stays unknown to the registry until a
// line is added for it.
void RegisterCameraAndScenery() {
    auto& registry = TypeRegistry::Global();
    registry.Register<CameraController>("CameraController").Field("mCamera", &CameraController::mCamera);
    registry.Register<MovingBackGround>("MovingBackGround")
        .Field("Left", &MovingBackGround::Left)
        .Field("Right", &MovingBackGround::Right)
        .Field("Size", &MovingBackGround::Size)
        .Field("Speed", &MovingBackGround::Speed)
        .Field("Direction", &MovingBackGround::Direction);
    registry.Register<MovingHemstitch>("MovingHemstitch")
        .Field("minX", &MovingHemstitch::minX)
        .Field("maxX", &MovingHemstitch::maxX)
        .Field("speed", &MovingHemstitch::speed)
        .Field("direction", &MovingHemstitch::direction)
        .Field("isMoving", &MovingHemstitch::isMoving)
        .Field("isButtonDown", &MovingHemstitch::isButtonDown);
    registry.Register<Border>("Border")
        .Field("Offset", &Border::Offset)
        .Field("DefaultPosition", &Border::DefaultPosition)
        .Field("MySprite", &Border::MySprite)
        .Field("IsVertical", &Border::IsVertical);
    registry.Register<ParticleSystemAdjuster>("ParticleSystemAdjuster")
        .Field("particleSystem", &ParticleSystemAdjuster::particleSystem)
        .Field("Parent", &ParticleSystemAdjuster::Parent)
        .Field("targetScaleX", &ParticleSystemAdjuster::targetScaleX);
}

}  // namespace

void RegisterGameplayTypes() { RegisterCameraAndScenery(); }

}  // namespace wf
