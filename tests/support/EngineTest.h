#pragma once
// A fresh headless engine per test, with log lines captured instead of printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace wf::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        sink_ = Log::AddSink([this](LogLevel level, const std::string& line) {
            lines.push_back(line);
            if (level == LogLevel::Error) errors.push_back(line);
        });
        engine = std::make_unique<Engine>(Options());
    }
    void TearDown() override {
        engine.reset();
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
    }
    virtual EngineOptions Options() { return {}; }
    // Runs frames until the game clock has advanced by at least seconds.
    void RunSeconds(float seconds) {
        int frames = static_cast<int>(seconds / engine->options().frameTime + 0.999f);
        engine->RunFrames(frames);
    }
    bool Logged(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

}  // namespace wf::test
