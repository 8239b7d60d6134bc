#pragma once
// The booster kinds. The player's booster list stores these numbers, so they never change.

namespace wf {

enum class Skill { NONE = -1, CAGE = 1, HINT = 2, BOB = 3 };

}  // namespace wf
