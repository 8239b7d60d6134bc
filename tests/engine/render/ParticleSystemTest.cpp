/*
 * Runs particle systems for set times and checks how many particles live, when an effect counts as
 * finished, and the size and place of the quads it produces. Each test sets the fields first and
 * then starts emission with Restart or Emit, so the new settings apply from the first particle.
 * Positions and sizes are not read from the system itself but from the quads that CollectQuads
 * puts in a vector.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace wf::test {
namespace {

TEST_F(RenderTest, ParticleCountsFollowBurstsRateLifetimeAndCap) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        float rate, lifetime;
        int maxParticles;
        bool looping;
        float duration;
        std::vector<std::pair<float, int>> expected;  // (seconds, count) checked in order
    };
    // Steady emission settles at 20 × 0.5 = 10 living particles. The looping burst fires at 0 and
    // again at 1 s, and its particles live 0.3 s, so there are 4 at 0.1 s, none at 0.5 s and 4
    // again at 1.1 s.
    std::vector<Case> cases{
        {"a burst lives out its lifetime", {{0, 10}}, 0, 1.0f, 1000, false, 2, {{0.5f, 10}, {1.2f, 0}}},
        {"steady emission settles at rate × lifetime", {}, 20, 0.5f, 1000, true, 5, {{1.0f, 10}, {3.0f, 10}}},
        {"the cap holds", {{0, 50}}, 0, 2.0f, 8, true, 5, {{0.1f, 8}}},
        {"a looping burst fires each cycle",
         {{0, 4}},
         0,
         0.3f,
         1000,
         true,
         1,
         {{0.1f, 4}, {0.5f, 0}, {1.1f, 4}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->bursts = c.bursts;
        ps->rateOverTime = c.rate;
        ps->startLifetime = c.lifetime;
        ps->maxParticles = c.maxParticles;
        ps->looping = c.looping;
        ps->duration = c.duration;
        ps->Restart();
        float done = 0;
        for (auto [at, count] : c.expected) {
            // The expected times count from the restart, so only the difference from the last
            // check is run.
            RunSeconds(at - done);
            done = at;
            // The division is between integers: a count of 10 may be off by 1.5, while 0, 4 and 8
            // allow only 0.5 and so must be exact.
            EXPECT_NEAR(ps->particleCount(), count, count / 10 + 0.5) << "at " << at << " s";
        }
        DestroyImmediate(go);
    }
}

TEST_F(RenderTest, OnceEffectStopsPlayingWhenItsParticlesAreGone) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 3}};
    ps->startLifetime = 0.5f;
    ps->Restart();
    RunSeconds(0.1f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting() && ps->time() > 0.2f);
    // At 0.7 s both the duration of 0.2 and the burst's lifetime of 0.5 are over, which is what
    // ends playing.
    RunSeconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Playing a finished effect starts it over, so the burst at time 0 fires again.
    ps->Play();
    RunSeconds(0.05f);
    EXPECT_EQ(ps->particleCount(), 3);
    // Passing true also removes the living particles, at once and without another frame.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderTest, GravityPullsParticlesDownInGameTime) {
    GameObject* go = GameObject::Create("Fx");
    go->transform().SetLocalRotationZ(180);  // upside down: gravity still pulls towards -y of the world
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = "Sprites/red.svg";
    // With no starting speed gravity alone moves the particle, which gives a fall of 0.5 × 9.81 ×
    // 1² = 4.9 units after one second.
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->rateOverTime = 0;
    ps->startLifetime = 5;
    ps->Restart();
    ps->Emit(1);
    RunSeconds(1.0f);
    std::vector<WorldQuad> quads;
    ps->CollectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].center.y, -0.5f * 9.81f, 0.4f);
    EXPECT_NEAR(quads[0].center.x, 0, 1e-3f);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The way an effect is widened with its parent: separate axes on, then x scaled.
TEST_F(RenderTest, SeparateAxesPinTheSizeSoScalingXStretches) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->sprite = "Sprites/red.svg";
    ps->startSize = 0.4f;
    // Must come before the scaling: it fixes the axes at the current size of 0.4, so x becomes 0.4
    // × 2.5 = 1 while y stays at 0.4.
    ps->SetStartSize3D(true);
    ps->SetStartSizeX(ps->startSizeX() * 2.5f);
    ps->Emit(1);
    std::vector<WorldQuad> quads;
    ps->CollectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    // right and up reach from the quad's centre to its edges, so they are doubled to get the full
    // width and height.
    EXPECT_NEAR(quads[0].right.Length() * 2, 1.0f, 1e-4f);
    EXPECT_NEAR(quads[0].up.Length() * 2, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace wf::test
