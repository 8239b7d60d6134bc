/*
 * Plays animation clips on a sprite object and checks the state, the time and the values the
 * animator writes to the sprite and transform. The AnimatorTest cases share one object that has
 * already run a frame, since the default state begins in Start, and they collect the names of
 * ended clips in a vector. The long test keeps its own clock beside the animator's, works out each
 * expected value from the clip's keys, and compares the two bit for bit. The last test feeds the
 * parser broken text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace wf::test {
namespace {

class AnimatorTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = GameObject::Create("Cat");
        sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = "Sprites/red.svg";
        anim = go->AddComponent<Animator>();
        // Set before the first frame, because Start needs the clips to find the default state.
        anim->clips = "Anim/test.json";
        anim->onClipEnd = [this](const std::string& s) { ends.push_back(s); };
        engine->RunFrames(1);  // Start plays the default state
    }
    SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> ends;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndLoopsIt) {
    EXPECT_EQ(anim->currentState(), "Idle");
    RunSeconds(2.5f);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // Normalized time keeps counting past 1 on a looping clip instead of wrapping. The extra 1/60
    // is the frame already run in SetUp.
    EXPECT_NEAR(anim->normalizedTime(), 2.5f + 1 / 60.f, 0.05f);
    EXPECT_EQ(ends.size(), 2u);  // one per loop
    // Two and a half loops leave the third half done, at 45 degrees. At 90 degrees per second the
    // frame run in SetUp adds 1.5.
    EXPECT_NEAR(anim->transform().localRotationZ(), 45.0f + 1.5f, 2.0f);
}

TEST_F(AnimatorTest, PlayRestartsEvenTheCurrentState) {
    RunSeconds(0.5f);
    EXPECT_GT(anim->normalizedTime(), 0.4f);
    anim->Play("Idle");
    // No frame runs between Play and these checks, so Play itself has to write the clip's first
    // pose.
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_NEAR(anim->transform().localRotationZ(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
    // A state other than the default is used, so that falling back to the default would be
    // noticed.
    anim->Play("Once");
    RunSeconds(0.1f);
    float before = anim->normalizedTime();
    anim->Play("Fly");
    EXPECT_EQ(anim->currentState(), "Once");
    EXPECT_EQ(anim->normalizedTime(), before);
    EXPECT_TRUE(Logged("no state \"Fly\""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, OnceClipSwapsSpritesMovesAndStopsAtTheEnd) {
    anim->Play("Once");
    EXPECT_EQ(sprite->sprite, "Sprites/red.svg");
    RunSeconds(0.3f);
    EXPECT_EQ(sprite->sprite, "Sprites/other.svg");
    RunSeconds(1.0f);
    // A finished clip without a next state stays the current state but no longer counts as
    // playing, and its time stops at exactly 1.
    EXPECT_TRUE(anim->IsInState("Once"));
    EXPECT_FALSE(anim->IsPlaying("Once"));
    EXPECT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_NEAR(anim->transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(ends, std::vector<std::string>{"Once"});  // once, not every frame after
}

TEST_F(AnimatorTest, OnceClipWithNextMovesOnAndBlankStatesHold) {
    anim->Play("Chain");
    RunSeconds(0.3f);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->Play("Blank");
    // Read after Play and before any frame, so it is the rotation Idle left behind. Blank must not
    // write over it.
    float rot = anim->transform().localRotationZ();
    RunSeconds(0.5f);
    EXPECT_TRUE(anim->IsInState("Blank"));
    EXPECT_EQ(anim->transform().localRotationZ(), rot);
}

TEST_F(AnimatorTest, RebindRestoresThePoseAndTheDefaultState) {
    anim->Play("Once");
    RunSeconds(1.0f);
    // By now the clip has swapped the sprite and moved the object. Both must be back as soon as
    // Rebind returns, without another frame.
    anim->Rebind();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(sprite->sprite, "Sprites/red.svg");
    EXPECT_NEAR(anim->transform().localPosition().x, 0.0f, 1e-4f);
}

// The clip's value at time t, worked out from the keys alone: the last key at or before t, blended
// towards the next.
Color Sample(const AnimationTrack& track, float t, size_t* key = nullptr) {
    const auto& times = track.times;
    // upper_bound gives the first key after t, so one less is the last key at or before it. With
    // keys at 0, 0.5 and 1, t = 0.5 gives 2 - 1 = 1. The clamp to 0 covers a t before the first
    // key.
    size_t i = static_cast<size_t>(
        std::max<std::ptrdiff_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin() - 1, 0));
    if (key) *key = i;
    // Sprites cannot be blended and are looked up through the key index, so their values may be
    // empty. The last key has no next one to blend with and holds.
    if (track.property == AnimationTrack::Property::Sprite || i + 1 == times.size())
        return track.values.empty() ? Color{} : track.values[i];
    float f = (t - times[i]) / (times[i + 1] - times[i]);
    // Exactly on a key the stored value is returned unblended, which keeps a -0 as it is. Before
    // the first key f is negative, and the first value holds.
    return f > 0 ? Color::Lerp(track.values[i], track.values[i + 1], f) : track.values[i];
}

// Comparing floats with == treats -0 and +0 as equal; comparing their bits does not.
uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// Frame by frame, through loop wraps, a state change, a restart, running backwards and running so
// fast that many loops pass per frame, every value written is bit for bit the clip's value at the
// animator's time (a still track with a -0 in it included: blending makes that +0).
TEST_F(RenderTest, AnimatorWritesExactlyTheClipsValueEveryFrame) {
    auto set = AnimationClips::Load("Anim/poses.json");
    ASSERT_TRUE(set);
    GameObject* go = GameObject::Create("Puppet");
    SpriteRenderer* sprite = go->AddComponent<SpriteRenderer>();
    Animator* anim = go->AddComponent<Animator>();
    anim->clips = "Anim/poses.json";
    anim->speed = 2.3f;
    engine->RunFrames(1);

    std::string state = "Sway";
    // total is the time since the state began and is never wrapped. lastT is the wrapped time of
    // the frame before, and a drop below it marks a new loop.
    float total = 0, lastT = 0;
    int wraps = 0, checked = 0;
    // A failed ASSERT leaves only this lambda, not the test, which is why the frame loop looks at
    // HasFailure itself.
    auto check = [&](float t, int frame) {
        const AnimationState* s = set->Find(state);
        ASSERT_EQ(anim->currentState(), state) << "frame " << frame;
        Transform& tr = anim->transform();
        for (const AnimationTrack& track : s->tracks) {
            size_t key = 0;
            Color v = Sample(track, t, &key);
            switch (track.property) {
                case AnimationTrack::Property::Sprite:
                    EXPECT_EQ(sprite->sprite, track.sprites[key]) << "frame " << frame;
                    break;
                case AnimationTrack::Property::Rotation:
                    EXPECT_EQ(Bits(tr.localRotationZ()), Bits(v.r)) << "frame " << frame << " t " << t;
                    break;
                case AnimationTrack::Property::Position:
                case AnimationTrack::Property::Scale: {
                    // Tracks store x, y and z in the colour channels r, g and b. A rotation uses r
                    // alone.
                    Vec3 p = track.property == AnimationTrack::Property::Position ? tr.localPosition()
                                                                                  : tr.localScale();
                    EXPECT_EQ(Bits(p.x), Bits(v.r)) << "frame " << frame << " t " << t;
                    EXPECT_EQ(Bits(p.y), Bits(v.g)) << "frame " << frame << " t " << t;
                    EXPECT_EQ(Bits(p.z), Bits(v.b)) << "frame " << frame << " t " << t;
                    break;
                }
                case AnimationTrack::Property::Color:
                    for (auto [got, want] : {std::pair{sprite->color.r, v.r},
                                             {sprite->color.g, v.g},
                                             {sprite->color.b, v.b},
                                             {sprite->color.a, v.a}})
                        EXPECT_EQ(Bits(got), Bits(want)) << "frame " << frame << " t " << t;
                    break;
            }
        }
        ++checked;
    };
    anim->Play("Sway");
    check(0, 0);
    for (int frame = 1; frame <= 260; ++frame) {
        if (frame == 40) {
            anim->Play("Hop");
            state = "Hop";
            total = 0;
            check(0, frame);
        }
        if (frame == 90) {  // a restart part way through a loop
            anim->Play("Sway");
            total = 0;
            check(0, frame);
        }
        // At 1/60 s a frame, about 1.5 has built up since the restart and these 30 frames take off
        // 0.95, so total stays above 0 and running backwards needs no wrapping here.
        if (frame == 130) anim->speed = -1.9f;
        // That is about 8.6 units of clip time per frame.
        if (frame == 160) anim->speed = 517.3f;
        if (frame == 200) anim->speed = 1.1f;
        engine->RunFrames(1);
        // Summed frame by frame in float, because one multiplication at the end could round
        // differently and fail the bit comparison.
        total += Time::deltaTime() * anim->speed;
        const AnimationState* s = set->Find(state);
        float t = total;
        if (s->loop) {
            // Taken from the unwrapped total each time, so one call covers any number of loops and
            // rounding does not build up from wrap to wrap.
            if (total >= s->length) t = std::fmod(total, s->length);
            if (t < lastT && anim->speed > 0) ++wraps;
        } else if (total >= s->length) {  // the once-clip ends and moves on to its next state
            // The next state starts from 0; time left over past the end of the old one is dropped.
            state = s->next;
            total = t = 0;
        }
        lastT = t;
        check(t, frame);
        if (HasFailure()) return;  // one frame off is enough to show
    }
    // 260 frames plus the three checks made right after Play, at frames 0, 40 and 90.
    EXPECT_EQ(checked, 263);
    EXPECT_GE(wraps, 8);
}

TEST_F(RenderTest, MalformedClipFileNamesTheFileAndPlaysNothing) {
    auto set = AnimationClips::Parse(
        R"({"states": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})", "Anim/bad.json");
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->Find("A"));
    // An unknown property costs only its own track: the state is still found, and a single error
    // gives the file and the path inside it. Text that is not JSON at all, as in the last check,
    // yields no set.
    EXPECT_TRUE(set->Find("A")->tracks.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Anim/bad.json at /states/A/tracks/0"), std::string::npos);
    EXPECT_FALSE(AnimationClips::Parse("{not json", "Anim/worse.json"));
}

}  // namespace
}  // namespace wf::test
