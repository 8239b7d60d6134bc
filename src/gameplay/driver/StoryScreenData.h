#pragma once
// The argument record of the story screen: what its continue button lets go on.

#include <functional>

namespace wf {

struct StoryScreenData {
    std::function<void()> ContinueAction;
};

}  // namespace wf
