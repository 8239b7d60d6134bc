#pragma once
// The entry moves screens share: pieces grow in, pop in, or slide back to their place.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class Animator;
class GameObject;

namespace ScreenMotion {
constexpr float EntrySeconds = 1.5f;
// Design pixels that take a piece out of sight below the screen (three world units past its bottom).
constexpr float BelowScreen = 1920 + 300;
// Each piece grows from nothing to its size (in-out-back).
void GrowIn(const std::vector<Handle<GameObject>>& pieces, float seconds = EntrySeconds);
// Each piece starts offset (design pixels) from its place and slides back (out-quad).
void SlideIn(const std::vector<Handle<GameObject>>& pieces, Vec3 offset, float seconds = EntrySeconds);
// Each animator starts over from its bound pose and plays its "Show" state.
void PlayShow(const std::vector<Handle<Animator>>& animators);
// The piece is shown and pops in from nothing (out-back).
void PopIn(GameObject* piece, float seconds);
}  // namespace ScreenMotion

}  // namespace wf
