#pragma once
// Registers the audio controller with the template registry. Call once at start-up.

namespace wf {

void RegisterFrameworkAudioTypes();

}  // namespace wf
