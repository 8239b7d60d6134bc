/*
 * Checks when the parts of a tween sequence run, and what looping, killing, nesting and late
 * changes do to them. Tests build a sequence from linear tweens on plain floats, advance the
 * engine a number of frames, then compare the floats and the recorded marks. A frame is 1/60 s, so
 * a mark at frame 30 means half a second. The marks also fix the order of events that fall in the
 * same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace wf {
namespace {

class SequenceTest : public test::EngineTest {
  protected:
    // The tween reads and writes v by reference, so v must outlive it; the tests pass the
    // fixture's fields. Linear easing makes each expected value a plain fraction of the elapsed
    // time.
    TweenPtr Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)->SetEase(Ease::Linear);
    }
    // Records "name@frame" when called; frames are 1/60 s.
    TweenCallback Mark(std::string name) {
        // The frame is read when the callback runs, not when the mark is made.
        return [this, name] { marks.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
    std::vector<std::string> marks;
    float a = 0, b = 0, c = 0;
};

// On the timeline a runs 0–1 s, b joins it at 0 and ends at 0.5, the interval fills 1–1.5, and c
// runs 1.5–2. The inserted call waits from 0.25 to 0.5, so it shares frame 30 with the end of b.
// Insert places by absolute time and does not lengthen the sequence here.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunAtTheirTimes) {
    auto seq = Sequence::Create()
                   ->AppendCallback(Mark("begin"))
                   ->Append(Linear(a, 1, 1)->OnComplete(Mark("a")))
                   ->Join(Linear(b, 1, 0.5f)->OnComplete(Mark("b")))
                   ->AppendInterval(0.5f)
                   ->AppendCallback(Mark("after interval"))
                   ->Append(Linear(c, 1, 0.5f)->OnStart(Mark("c starts")))
                   ->Insert(0.25f, Tweens::DelayedCall(0.25f, Mark("inserted")))
                   ->OnComplete(Mark("sequence"));
    EXPECT_FLOAT_EQ(seq->Duration(), 2);
    engine->RunFrames(60);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    // Frame 105 is 1.75 s, half way through c.
    engine->RunFrames(45);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    engine->RunFrames(15);
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@1", "b@30", "inserted@30", "a@60", "after interval@90",
                                               "c starts@90", "sequence@120"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    auto seq = Sequence::Create()->Append(Linear(a, 1, 0.5f)->OnComplete(Mark("a")));
    // Each prepend pushes the existing parts back. First b takes 0–0.25 and a moves to 0.25–0.75;
    // then the interval shifts both by another 0.25, so b ends at 0.5 s and a at 1 s.
    seq->Prepend(Linear(b, 1, 0.25f)->OnComplete(Mark("b")))->PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq->Duration(), 1);
    engine->RunFrames(60);
    EXPECT_EQ(marks, (std::vector<std::string>{"b@30", "a@60"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndCallbacksRunEveryLoop) {
    // The blink of a hint rope: down to 0.65, back up to 1, again and again.
    a = 1;
    int ends = 0;
    auto seq = Sequence::Create()
                   ->Append(Linear(a, 0.65f, 0.5f))
                   ->Append(Linear(a, 1, 0.5f))
                   ->AppendCallback([&] { ++ends; })
                   ->SetLoops(3);
    engine->RunFrames(30);
    EXPECT_NEAR(a, 0.65f, 1e-4f);
    engine->RunFrames(45);  // 1.25 s: a quarter into the second loop
    // A quarter second is half of the first tween, so a has covered half of the way from 1 to
    // 0.65: 0.825.
    EXPECT_NEAR(a, 1 - 0.35f * 0.5f, 1e-3f);
    EXPECT_EQ(ends, 1);
    engine->RunFrames(105);
    EXPECT_EQ(ends, 3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    auto seq = Sequence::Create()
                   ->Append(Linear(a, 1, 0.5f))
                   ->Append(Linear(b, 1, 0.5f))
                   ->SetLoops(2, LoopType::Yoyo);
    engine->RunFrames(60);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    engine->RunFrames(45);  // 0.75 s back from the end
    // The sequence stands at 1 − 0.75 = 0.25 s, half way into a and before the start of b, which
    // must therefore be back at 0.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0);
    engine->RunFrames(15);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, KillStopsTheNestedTweensAndCompleteFinishesThem) {
    auto killed = Sequence::Create()->Append(Linear(a, 1, 1)->OnComplete(Mark("a")))->OnComplete(Mark("k"));
    auto completed = Sequence::Create()
                         ->Append(Linear(b, 1, 1)->OnComplete(Mark("b")))
                         ->AppendCallback(Mark("cb"))
                         ->OnComplete(Mark("c"));
    engine->RunFrames(30);
    killed->Kill();
    // Completing runs everything that is left at once, callbacks included and in order, which is
    // why all three marks carry frame 30.
    completed->Kill(true);
    // Long enough for a to reach 1 if the killed sequence were still moving it.
    engine->RunFrames(60);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(marks, (std::vector<std::string>{"b@30", "cb@30", "c@30"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ACallbackThatKillsOrGrowsItsRunningSequenceStopsItOrIsIgnored) {
    // Declared before it is assigned because the callbacks capture it by reference and use it
    // while the sequence runs.
    SequencePtr seq;
    seq = Sequence::Create()
              ->AppendCallback([&] {
                  seq->AppendCallback(Mark("late"));  // placed after the start: ignored
                  Mark("first")();
              })
              ->Join(Linear(a, 1, 1))
              ->InsertCallback(0.5f, [&] {
                  Mark("kill")();
                  seq->Kill();
              })
              ->Join(Linear(b, 1, 1));
    // Parts move in the order they were placed. At frame 30 a has moved to 30/60 before the kill,
    // while b keeps the 29/60 of the frame before. That value also shows that b joined at time 0
    // and not at the inserted callback's 0.5 s.
    engine->RunFrames(45);
    EXPECT_EQ(marks, (std::vector<std::string>{"first@1", "kill@30"}));
    EXPECT_TRUE(Logged("after the sequence started is ignored"));
    EXPECT_NEAR(a, 0.5f, 1e-3f) << "placed before the callback: moved in the frame of the kill";
    EXPECT_NEAR(b, 29.0f / 60, 1e-3f) << "placed after it: not";
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, NestedTweensCannotBePlacedTwiceAndSequencesNest) {
    auto inner = Sequence::Create()->Append(Linear(a, 1, 0.5f));
    auto outer = Sequence::Create()->AppendInterval(0.5f)->Append(inner)->OnComplete(Mark("outer"));
    // The inner sequence already belongs to outer, so this append is refused and logged, and again
    // stays empty with a duration of 0.
    auto again = Sequence::Create()->Append(inner);
    EXPECT_FLOAT_EQ(again->Duration(), 0);
    EXPECT_TRUE(Logged("already running, nested or dead"));
    engine->RunFrames(45);
    // At 0.75 s the outer sequence is 0.25 s into the inner one, half of its tween; the refused
    // append has not disturbed it.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    engine->RunFrames(15);
    EXPECT_EQ(marks, (std::vector<std::string>{"outer@60"}));
}

}  // namespace
}  // namespace wf
