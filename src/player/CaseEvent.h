#pragma once
// Difficulty case of a race; stored in the player record as its number.

namespace wf {

enum class CaseEvent { CaseEasy = 0, CaseNormal = 1, CaseHard = 2 };

}  // namespace wf
