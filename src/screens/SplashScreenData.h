#pragma once
// What the splash screen is shown with: where start-up has got to, read every frame.

#include <functional>

namespace wf {

struct SplashScreenData {
    // Start-up progress from 0 to 1; the bar follows it.
    std::function<float()> progress;
};

}  // namespace wf
