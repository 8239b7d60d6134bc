#pragma once
// Strength of a race opponent; stored in the player record as its number.

namespace wf {

enum class BotType { BotEasy = 0, BotNormal = 1, BotHard = 2, None = 3 };

}  // namespace wf
