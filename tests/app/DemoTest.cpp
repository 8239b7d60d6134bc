/*
 * Checks the demo scene twice: inside the test's own engine, by the box's height and the log, and
 * as the built program run through a shell, by its exit status and output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "../support/EngineTest.h"
#include "app/demo/DemoDirector.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {
namespace {

using Demo = test::EngineTest;

TEST_F(Demo, TheBoxFallsWhenTheLinkBreaksAndLandsOnTheFloor) {
    RegisterEngineTypes();
    DemoDirector::RegisterTypes();
    ASSERT_NE(DemoDirector::BuildScene(false), nullptr);
    // Still before the break: the box hangs and no landing is logged. The next three seconds cover
    // both the break and the fall.
    RunSeconds(1.9f);
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->transform().position().y, 1.5f, 0.1f) << "hanging below the chain";
    EXPECT_FALSE(Logged("Demo: the box landed on the floor"));
    RunSeconds(3.0f);
    EXPECT_TRUE(Logged("Demo: the box landed on the floor"));
    EXPECT_NEAR(box->transform().position().y, -4.0f, 0.1f) << "resting on the floor's top at -4.5";
}

// The real program, as a player or a soak run starts it.
TEST(GameProgram, RunsTheDemoHeadlessUntilTheLandingAndStops) {
    const std::string command = std::string("\"") + WF_GAME_PROGRAM +
                                "\" --demo --headless --frames 400 --seed 7 --assets \"" + WF_ASSETS_DIR +
                                "\" --data-dir \"" + testing::TempDir() + "wf-demo-data\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("Demo: the box landed on the floor"), std::string::npos) << output;

    FILE* bad = popen((std::string("\"") + WF_GAME_PROGRAM + "\" --frames lots 2>&1").c_str(), "r");
    ASSERT_NE(bad, nullptr);
    // The output is drained and dropped; only the exit status matters here.
    while (fread(chunk.data(), 1, chunk.size(), bad) > 0) {
    }
    EXPECT_NE(pclose(bad), 0) << "an unreadable option is refused";
}

}  // namespace
}  // namespace wf
