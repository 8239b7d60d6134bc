#include <gtest/gtest.h>

#include "RenderFixture.h"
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
    EXPECT_NEAR(anim->normalizedTime(), 2.5f + 1 / 60.f, 0.05f);
    EXPECT_EQ(ends.size(), 2u);  // one per loop
    EXPECT_NEAR(anim->transform().localRotationZ(), 45.0f + 1.5f, 2.0f);
}

TEST_F(AnimatorTest, PlayRestartsEvenTheCurrentState) {
    RunSeconds(0.5f);
    EXPECT_GT(anim->normalizedTime(), 0.4f);
    anim->Play("Idle");
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_NEAR(anim->transform().localRotationZ(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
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
    float rot = anim->transform().localRotationZ();
    RunSeconds(0.5f);
    EXPECT_TRUE(anim->IsInState("Blank"));
    EXPECT_EQ(anim->transform().localRotationZ(), rot);
}

TEST_F(AnimatorTest, RebindRestoresThePoseAndTheDefaultState) {
    anim->Play("Once");
    RunSeconds(1.0f);
    anim->Rebind();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(sprite->sprite, "Sprites/red.svg");
    EXPECT_NEAR(anim->transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(RenderTest, MalformedClipFileNamesTheFileAndPlaysNothing) {
    auto set = AnimationClips::Parse(
        R"({"states": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})", "Anim/bad.json");
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->Find("A"));
    EXPECT_TRUE(set->Find("A")->tracks.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Anim/bad.json at /states/A/tracks/0"), std::string::npos);
    EXPECT_FALSE(AnimationClips::Parse("{not json", "Anim/worse.json"));
}

}  // namespace
}  // namespace wf::test
