/*
 * Registers RectMask2D with the type registry under its own name.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeRegistry.h"

namespace wf {

void RectMask2D::Register() {
    TypeRegistry::Global().Register<RectMask2D>("RectMask2D");
}

}  // namespace wf
