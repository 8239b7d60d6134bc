#include "engine/tween/TweenManager.h"

namespace wf {
namespace {
TweenManager* g_tweens = nullptr;
}
TweenManager::TweenManager() { g_tweens = this; }
TweenManager::~TweenManager() {
    if (g_tweens == this) g_tweens = nullptr;
}
TweenManager* TweenManager::Current() { return g_tweens; }
}  // namespace wf
