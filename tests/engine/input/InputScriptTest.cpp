/*
 * Checks the text form of scripted input, first as parsed data and then as played input. The
 * parser tests give a whole script to a fresh InputScript and read back either its events or its
 * error. The play test hands a parsed script to the engine's input and steps single frames, noting
 * what a game would see in each. Parse has to succeed before PlayInto, since the events it kept
 * are what gets played.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace wf {
namespace {

TEST(InputScript, ReadsEveryEventWithCommentsAndBlankLines) {
    InputScript s;
    // Eleven lines give nine events. Two share the time 2, so times may repeat but not go back.
    ASSERT_TRUE(s.Parse("# a run\n"
                        "0.50 tap 540 1500\n"
                        "\n"
                        "1 swipe 300 800 700 820   # default duration\n"
                        "1.2 swipe 300 800 700 820 0.5\n"
                        "2 key Escape\n"
                        "2 key F11\n"
                        "2.5 back\n"
                        "3 wheel -2.5\n"
                        "3.5 text Tom Cat \n"
                        "9 quit"));
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Tap);
    EXPECT_EQ(e[0].from, (Vec2{540, 1500}));
    EXPECT_FLOAT_EQ(e[1].duration, 0.2f);
    EXPECT_FLOAT_EQ(e[2].duration, 0.5f);
    EXPECT_EQ(e[3].key, KeyCode::Escape);
    EXPECT_EQ(e[4].key, KeyCode::F11);
    EXPECT_EQ(e[5].kind, InputScript::Kind::Back);
    EXPECT_FLOAT_EQ(e[6].wheel, -2.5f);
    // The space inside the text stays, the one before the line end goes.
    EXPECT_EQ(e[7].text, "Tom Cat");
    EXPECT_EQ(e[8].kind, InputScript::Kind::Quit);
}

TEST(InputScript, ABadLineIsNamedByItsNumberAndNothingIsKept) {
    struct Case {
        std::string text;
        int line;
    };
    for (const Case& c : std::vector<Case>{
             {"1 tap 10\n", 1},                          // a coordinate missing
             {"1 tap 10 20\n0.5 tap 10 20\n", 2},        // time goes backwards
             {"# fine\n1 jump 10 20\n", 2},              // unknown event
             {"1 key Escapee\n", 1},                     // unknown key
             {"x tap 1 2\n", 1},                         // not a time
             {"-1 tap 1 2\n", 1},                        // negative time
             {"1 swipe 1 2 3 4 0\n", 1},                 // zero duration
             {"1 swipe 1 2 3 4 60.5\n", 1},              // a drag of more than a minute
             {"1 swipe 1 2 3 4 252009\n", 1},            // days of moves, one a frame
             {"1 tap 1,5 2\n", 1},                       // a comma is not a decimal point
             {"1\n", 1},                                 // a time alone
             {"1 wheel\n", 1},
             {"1 quit now\n", 1},
         }) {
        SCOPED_TRACE(c.text);
        InputScript s;
        EXPECT_FALSE(s.Parse(c.text));
        ASSERT_TRUE(s.error().has_value());
        EXPECT_EQ(s.error()->line, c.line);
        // In the second case the first line is good, yet its tap is dropped too: a script is taken
        // whole or not at all.
        EXPECT_TRUE(s.events().empty());
    }
}

using InputScriptPlay = test::EngineTest;

TEST_F(InputScriptPlay, EventsLandOnTheFirstFrameAtOrAfterTheirTimeAndRunOnWhilePaused) {
    InputScript s;
    ASSERT_TRUE(s.Parse("0.10 tap 100 200\n0.30 key Escape\n0.5 wheel 2\n"));
    Input& input = engine->input();
    s.PlayInto(input.script(), engine->options().frameTime);
    Time::SetTimeScale(0);  // a paused game: real time goes on, and so does the script
    std::vector<std::string> seen;
    // One frame at a time, since a press or release shows for a single frame.
    for (int i = 0; i < 60; ++i) {
        engine->RunFrames(1);
        const float t = Time::unscaledTime();
        // The small slack absorbs float rounding in the summed frame times.
        if (input.PointerPressed()) seen.push_back(Str("press ", t >= 0.1f - 1e-4f));
        if (input.PointerReleased()) seen.push_back("release");
        if (input.BackPressed()) seen.push_back(Str("back ", t >= 0.3f - 1e-4f));
        if (input.WheelDelta() != 0) seen.push_back(Str("wheel ", input.WheelDelta()));
    }
    // The scale is set through a static call, so it is put back before the check.
    Time::SetTimeScale(1);
    // A tap has one time but takes two frames, and Escape arrives as back.
    EXPECT_EQ(seen, (std::vector<std::string>{"press 1", "release", "back 1", "wheel 2"}));
}

}  // namespace
}  // namespace wf
