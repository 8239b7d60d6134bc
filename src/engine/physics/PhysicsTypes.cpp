#include "engine/EngineTypes.h"

namespace wf {

void RegisterPhysicsTypes() {}

}  // namespace wf
