#pragma once
// Registers the screen manager's components with the template registry. Call once at start-up.
// A screen's own handler registers as itself and inherits the fields of "GUIHandlerBase":
//
//   class MainMenuHandler : public GUIHandlerBase {};
//   RegisterGUIHandler<MainMenuHandler>("MainMenuHandler");   // after RegisterScreenTypes()

#include "engine/core/TypeRegistry.h"

namespace wf {

void RegisterScreenTypes();

// Registers a handler type under its name with every field of GUIHandlerBase.
template <class H>
void RegisterGUIHandler(const char* name) {
    TypeRegistry::Global().Register<H>(name).Inherit("GUIHandlerBase");
}

}  // namespace wf
