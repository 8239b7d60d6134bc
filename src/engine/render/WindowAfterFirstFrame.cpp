/*
 * Holds the window options until the first EndFrame, which takes them and tries Window::Open once.
 */
#include "engine/render/WindowAfterFirstFrame.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"

namespace wf {

void WindowAfterFirstFrame::Install(Engine& engine, WindowOptions options) {
    engine.AddModule(std::unique_ptr<WindowAfterFirstFrame>(new WindowAfterFirstFrame(engine, std::move(options))));
}

WindowAfterFirstFrame::WindowAfterFirstFrame(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {}

void WindowAfterFirstFrame::EndFrame() {
    if (!options_) return;
    // Taken out and cleared before opening, so later frames return at once whether or not the
    // window opened.
    const WindowOptions options = std::move(*options_);
    options_.reset();
    if (!Window::Open(engine_, options)) Window::ReleaseDisplayCheck();
}

}  // namespace wf
