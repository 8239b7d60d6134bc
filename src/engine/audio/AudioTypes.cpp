#include "engine/EngineTypes.h"

namespace wf {

void RegisterAudioTypes() {}

}  // namespace wf
