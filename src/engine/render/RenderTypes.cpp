#include "engine/EngineTypes.h"

namespace wf {

void RegisterRenderTypes() {}

}  // namespace wf
