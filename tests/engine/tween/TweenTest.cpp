/*
 * Runs float, colour and transform tweens through a headless engine and checks the value, the
 * callbacks and the active count after a chosen number of frames. Most tests share one pattern:
 * build a tween with its options chained on, step frames, then look at the number the tween's
 * setter wrote. Options are set before the first frame is stepped, because the expected values
 * count frames from the tween's creation. Expected values come from the ease curve: at 30 of 60
 * frames a linear tween is at 0.5 and an out-quad one at 0.75.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace wf {
namespace {

// Frames are 1/60 s headless; N frames move a tween made before them by N/60 s.
class TweenTest : public test::EngineTest {
  protected:
    // Getter and setter capture the fixture, so tweens made here share one float, and two stepped
    // together would overwrite each other.
    TweenPtr FloatTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Frames(int n) { engine->RunFrames(n); }
    float value = 0;
};

TEST_F(TweenTest, ReachesTheEndAfterItsDurationWithOutQuadByDefault) {
    int completed = 0;
    auto tween = FloatTween(10, 1)->OnComplete([&] { ++completed; });
    Frames(30);
    // Out-quad at t = 0.5 gives 1 - 0.5 * 0.5 = 0.75, times the end value 10.
    EXPECT_NEAR(value, 7.5f, 1e-3f);  // out-quad at half time
    Frames(29);
    // At frame 59 out-quad is 1 - (1/60)^2, about 0.9997, so the value is near 9.997 and one frame
    // is still missing.
    EXPECT_LT(value, 10);
    EXPECT_TRUE(tween->IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    // Extra frames show that the completion callback does not run a second time.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EaseByNameAndUnknownNameKeepsTheDefault) {
    auto tween = FloatTween(1, 1)->SetEase("easeInQuad");
    EXPECT_EQ(tween->ease(), Ease::InQuad);
    Frames(30);
    // In-quad at half time is 0.5 * 0.5, which tells it apart from the 0.75 of the default.
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    auto other = FloatTween(1, 1)->SetEase("Sideways");
    // A name that is not recognised leaves the ease unset and is logged; it does not fail the
    // chain.
    EXPECT_EQ(other->ease(), Ease::Unset);
    EXPECT_TRUE(Logged("Sideways"));
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItStarts) {
    int started = 0;
    auto tween = FloatTween(10, 1)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnStart([&] { ++started; });
    Frames(15);
    EXPECT_EQ(started, 0);
    value = 4;  // changed during the delay: the tween runs from here
    // Frame 30 is exactly the end of the 0.5 s delay: the start callback has run, but no tween
    // time has passed, so the value is still 4.
    Frames(15);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(value, 4);
    Frames(30);
    // Half way from the late start value: 4 + (10 - 4) * 0.5 = 7. Reading the start at creation
    // would give 5.
    EXPECT_NEAR(value, 7, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(started, 1);
    // 90 frames have run, 1.5 s in all, yet elapsed time is 1 because the delay is not counted.
    EXPECT_NEAR(tween->Elapsed(), 1, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // 75 frames are 1.25 loops. Restart is a quarter up again (0.25), yoyo is a quarter back down
    // (0.75), and incremental adds to the first loop's end (1.25).
    for (auto [type, quarter, atEnd] : std::vector<Case>{
             {LoopType::Restart, 0.25f, 1}, {LoopType::Yoyo, 0.75f, 0}, {LoopType::Incremental, 1.25f, 2}}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The start value is read from this float, so what the previous case left behind would
        // shift the expected numbers.
        value = 0;
        int completed = 0;
        auto tween =
            FloatTween(1, 1)->SetEase(Ease::Linear)->SetLoops(2, type)->OnComplete([&] { ++completed; });
        Frames(75);
        EXPECT_NEAR(value, quarter, 1e-3f);
        EXPECT_EQ(completed, 0);
        // 75 + 45 frames make the full two loops. Completion is told once for the whole tween, not
        // at the end of the first loop.
        Frames(45);
        EXPECT_NEAR(value, atEnd, 1e-4f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndNeverCompletes) {
    int completed = 0;
    auto tween = FloatTween(1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] {
        ++completed;
    });
    EXPECT_TRUE(std::isinf(tween->Duration()));
    // 600 frames are 20 whole loops of 0.5 s; 20 is even, so the next yoyo loop runs upwards.
    Frames(600);
    EXPECT_TRUE(tween->IsActive());
    Frames(15);  // 10.25 s: a forward loop, half way
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    tween->Kill();
    // Killing leaves the value where it stood and drops the tween from the active count.
    Frames(10);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float value;
        int completed;
    };
    // At frame 15 the linear value is 2.5. A plain kill freezes it there, while a completing kill
    // writes the end value 10 and calls back once.
    for (auto [complete, expected, expectedCompleted] : std::vector<Case>{{false, 2.5f, 0}, {true, 10, 1}}) {
        value = 0;
        int completed = 0;
        auto tween = FloatTween(10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
        Frames(15);
        tween->Kill(complete);
        // Long enough to pass the natural end, so a tween that outlived its kill would show here.
        Frames(60);
        EXPECT_NEAR(value, expected, 1e-3f);
        EXPECT_EQ(completed, expectedCompleted);
        EXPECT_FALSE(tween->IsActive());
        tween->Kill(true);  // a dead tween stays dead
        EXPECT_EQ(completed, expectedCompleted);
    }
}

TEST_F(TweenTest, DestroyedTargetTakesItsTweensWithoutCompleting) {
    GameObject* cat = GameObject::Create("Cat");
    int completed = 0;
    auto move = DOMove(cat->transform(), {5, 0, 0}, 1)->OnComplete([&] { ++completed; });
    // This tween only knows two lambdas, so SetTarget is what ties its life to the object.
    auto fade = FloatTween(1, 1)->SetTarget(cat)->OnComplete([&] { ++completed; });
    Frames(10);
    Destroy(cat);
    EXPECT_TRUE(move->IsActive());  // destroy is deferred to the end of the frame
    Frames(1);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    // Runs past the one second both tweens had, so a late completion would be counted.
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move->Kill(true);  // nothing to complete on
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaledValue = 0;
    // Has its own variable because the unscaled tween below uses the fixture's value.
    auto scaled = Tweens::FloatTo([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1, 0.5f);
    // With SetUpdate(true) the tween follows real time and finishes while the time scale is zero.
    auto real = FloatTween(1, 0.5f)->SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(real->IsActive());
    EXPECT_FLOAT_EQ(scaledValue, 0);
    EXPECT_TRUE(scaled->IsActive());
    Time::SetTimeScale(1);
    // The scaled tween gained no time at scale zero, so it needs its full 30 frames now.
    Frames(30);
    EXPECT_FLOAT_EQ(scaledValue, 1);
}

TEST_F(TweenTest, PausedTweensHoldStill) {
    auto tween = FloatTween(1, 1)->SetEase(Ease::Linear);
    Frames(30);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    // Twice the time that was left, so a paused tween that still counted time would reach 1.
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    tween->Play();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, TransformTweensWriteTheirAxisOnly) {
    GameObject* go = GameObject::Create("Piece");
    Transform& t = go->transform();
    t.SetPosition({1, 2, 3});
    // Distinct position values and a zero z scale reveal a tween that writes an axis other than
    // its own.
    t.SetLocalScale({1, 1, 0});
    DOMoveX(t, 4, 0.5f);
    DOScaleY(t, 3, 0.5f);
    DOLocalRotateZ(t, 720, 0.5f)->SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(t.localRotationZ(), 360, 1e-2f);  // two full turns, no wrapping
    Frames(15);
    EXPECT_EQ(t.position(), (Vec3{4, 2, 3}));
    EXPECT_EQ(t.localScale(), (Vec3{1, 3, 0}));
    EXPECT_FLOAT_EQ(t.localRotationZ(), 720);

    t.SetLocalRotationZ(350);
    DOLocalRotateZ(t, 10, 0.5f, RotateMode::Shortest)->SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(t.localRotationZ(), 360, 1e-2f);  // through 0, not back through 180
    Frames(15);
    // The shortest way from 350 to 10 is +20 degrees, which ends at 370, so the angle is folded
    // into one turn before comparing.
    EXPECT_NEAR(Repeat360(t.localRotationZ()), 10, 1e-3f);
}

TEST_F(TweenTest, KillByGameObjectReachesItsComponentsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    DOMove(a->transform(), {1, 0, 0}, 1);
    DOScale(a->transform(), 2, 1);
    auto other = DOMove(b->transform(), {1, 0, 0}, 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    // Both tweens were made on the transform, yet the game object finds them. Completing writes
    // the end values at once, with no frame stepped in between.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(a->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, TweensMadeInsideACallbackStartOnTheNextPass) {
    TweenPtr second;
    FloatTween(1, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
        // Runs inside the tween pass of frame 30. The new tween gets no time from that pass, so
        // the value is still 1 afterwards and reaches 0.5 after 15 more frames.
        second = FloatTween(0, 0.5f)->SetEase(Ease::Linear);
    });
    Frames(30);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(value, 1);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DelayedCallAndFadeKeepTheOtherChannels) {
    Color colour{0.2f, 0.4f, 0.6f, 1};
    int called = 0;
    Tweens::DelayedCall(0.5f, [&] { ++called; });
    Tweens::Fade([&] { return colour; }, [&](Color c) { colour = c; }, 0, 0.5f);
    // One frame short of 0.5 s, so the call must not have come yet.
    Frames(29);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(colour, (Color{0.2f, 0.4f, 0.6f, 0}));
}

}  // namespace
}  // namespace wf
