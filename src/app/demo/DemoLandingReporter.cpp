/*
 * Latches the box's first contact with an object tagged GroundTag, logs it and plays a sound.
 */
#include "app/demo/DemoLandingReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "framework/audio/AudioController.h"

namespace wf {

void DemoLandingReporter::OnCollisionEnter2D(const Collision2D& collision) {
    // Later contacts return here, so a bounce is not reported twice.
    if (landed || !collision.gameObject || !collision.gameObject->CompareTag(GroundTag)) return;
    landed = true;
    Log::Info("Demo: the box landed on the floor");
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("Bonk");
}

}  // namespace wf
