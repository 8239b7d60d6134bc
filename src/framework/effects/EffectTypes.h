#pragma once
// Registers the interface effects (and the buttons' touch areas) with the template reader.

namespace wf {
void RegisterEffectTypes();
}
