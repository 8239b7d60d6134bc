#pragma once
// The argument record of the result screen: whether the level was won, and what its next and
// retry buttons do. The result screen's own Data is this record.

#include <functional>

namespace wf {

struct ResultScreenData {
    std::function<void()> NextEvent;
    std::function<void()> RetryEvent;
    bool IsWin = false;
};

}  // namespace wf
