#include "framework/audio/FrameworkAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/audio/AudioController.h"

namespace wf {

void RegisterFrameworkAudioTypes() {
    // The three sources are the engine's channels, so scenes that name them have them skipped.
    TypeRegistry::Global()
        .Register<AudioController>(AudioController::kTypeName)
        .Field("ListAudio", &AudioController::listAudioNames)
        .Ignore("pMusic")
        .Ignore("pSFXAudio")
        .Ignore("pSFXLoopAudio");
}

}  // namespace wf
