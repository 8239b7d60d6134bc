#pragma once
// The argument record of the booster offer, opened by a booster button with none left: which
// booster, its coin price, how to play it once granted, and whether playing it now would do
// anything (a cage with nothing to cage would not).

#include <functional>

#include "framework/core/Skill.h"

namespace wf {

struct BoosterPopupData {
    Skill skill = Skill::NONE;
    int price = 0;
    std::function<void()> useSkill;
    bool isCanUseCurSkill = true;
};

}  // namespace wf
