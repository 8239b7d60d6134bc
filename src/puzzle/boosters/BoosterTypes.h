#pragma once
// Registers the booster components and their fields for templates.

namespace wf {

void RegisterBoosterTypes();

}  // namespace wf
