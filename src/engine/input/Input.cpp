#include "engine/input/Input.h"

namespace wf {
namespace {
Input* g_input = nullptr;
}
Input::Input() { g_input = this; }
Input::~Input() {
    if (g_input == this) g_input = nullptr;
}
Input* Input::Current() { return g_input; }
}  // namespace wf
