#pragma once
// The argument record of the last-chance offer: what declining it does (taking it throws a bone
// into the level).

#include <functional>

namespace wf {

struct LastChancePopupData {
    std::function<void()> OnclickUseLastChance;
    std::function<void()> OnclickNotUseLastChance;
};

}  // namespace wf
