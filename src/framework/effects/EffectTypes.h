#pragma once
// Registers the interface effects with the template reader.

namespace wf {
void RegisterEffectTypes();
}
