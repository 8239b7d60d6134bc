#include "engine/EngineTypes.h"

namespace wf {

void RegisterUiTypes() {}

}  // namespace wf
