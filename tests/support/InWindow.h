#pragma once
// Runs a test fixture's engine with a real window (under xvfb-run in the test command); the test
// is skipped when there is no display or no window opens.

#include <gtest/gtest.h>

#include "DisplayLeakGuard.h"
#include "EngineTest.h"
#include "engine/render/Window.h"

namespace wf::test {

template <class Base = EngineTest>
class InWindow : public Base {
protected:
    EngineOptions Options() override {
        EngineOptions o = Base::Options();
        o.headless = false;
        return o;
    }
    void SetUp() override {
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        Base::SetUp();
        WindowOptions wo;
        wo.height = windowHeight;
        wo.vsync = false;
        wo.pauseOnFocusLoss = false;
        window = Window::Open(*this->engine, wo);
        if (!window) GTEST_SKIP() << "the display would not open a window";
    }

    int windowHeight = 640;
    Window* window = nullptr;

private:
    DisplayLeakGuard displayLeaks_;
};

}  // namespace wf::test
