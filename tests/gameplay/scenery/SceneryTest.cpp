/*
 * Checks the moving and sounding parts of the level scenery on objects made by hand. Movement is
 * mostly driven by Start followed by Step with a chosen time, so that positions can be worked out
 * beforehand. The map tests use the real assets and listen to the audio controller's music and
 * loop channels. Those channels are cleared before each setting in the table, because the outcome
 * can depend on what was already playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/AudioController.h"
#include "gameplay/scenery/Border.h"
#include "level/scenery/MapController.h"
#include "gameplay/scenery/MovingBackGround.h"
#include "gameplay/scenery/MovingHemstitch.h"
#include "gameplay/scenery/ParticleSystemAdjuster.h"

namespace wf {
namespace {

using Scenery = test::EngineTest;

TEST_F(Scenery, ABackgroundPieceComesBackInBehindTheNearMarker) {
    GameObject* left = GameObject::Create("Left");
    left->transform().SetPosition({-5, 0, 0});
    GameObject* right = GameObject::Create("Right");
    right->transform().SetPosition({5, 0, 0});
    GameObject* go = GameObject::Create("Cloud");
    go->transform().SetPosition({6.9f, 1, 0});
    auto* bg = go->AddComponent<MovingBackGround>();
    bg->Left = &left->transform();
    bg->Right = &right->transform();
    // Half of the width 4 is 2, so the piece leaves at 5 + 2 = 7 and comes back at -5 - 2 = -7. It
    // lands exactly there: the 0.05 by which it overshot is dropped, not carried over.
    bg->Size = {4, 1};
    bg->Speed = 1;
    bg->Direction = {1, 0};
    bg->Start();
    bg->Step(0.05f);  // 6.95: still on the way out
    EXPECT_NEAR(go->transform().position().x, 6.95f, 1e-4);
    bg->Step(0.1f);  // 7.05: past the right marker by half its width
    EXPECT_NEAR(go->transform().position().x, -7, 1e-4);
    EXPECT_NEAR(go->transform().position().y, 1, 1e-6);

    // The mirror case, moving left.
    go->transform().SetPosition({-6.9f, 1, 0});
    bg->Direction = {-1, 0};
    // Start runs again now that the direction has changed. The step then goes from -6.9 to -7.1,
    // past the limit of -7, and the piece returns at 7.
    bg->Start();
    bg->Step(0.2f);
    EXPECT_NEAR(go->transform().position().x, 7, 1e-4);
}

TEST_F(Scenery, ADecorationTurnsRoundAtItsBounds) {
    GameObject* parent = GameObject::Create("Map");
    // The parent stands far from the origin so that local and world x differ by 15. Bounds applied
    // to the world position would give other extremes than -2 and 2.
    parent->transform().SetPosition({15, 0, 0});
    GameObject* go = GameObject::Create("Bird", &parent->transform());
    auto* deco = go->AddComponent<MovingHemstitch>();
    deco->minX = -2;
    deco->maxX = 2;
    deco->speed = 1;
    deco->direction = {1, 0};
    deco->Start();
    float lo = 0, hi = 0;
    // At speed 1 the 200 steps cover about 20 units on a range 4 wide, so both bounds are reached
    // several times.
    for (int i = 0; i < 200; ++i) {
        deco->Step(0.1f);
        lo = std::min(lo, go->transform().localPosition().x);
        hi = std::max(hi, go->transform().localPosition().x);
    }
    EXPECT_FLOAT_EQ(lo, -2);
    EXPECT_FLOAT_EQ(hi, 2);
    EXPECT_NEAR(go->transform().position().x - 15, go->transform().localPosition().x, 1e-4) << "it moves locally";

    deco->Stop();
    Vec3 stopped = go->transform().localPosition();
    // The steps above were made by hand. Here the engine runs its own frames, and the stopped
    // decoration must stay put through them.
    engine->RunFrames(5);
    EXPECT_EQ(go->transform().localPosition(), stopped);
}

TEST_F(Scenery, ADecorationStartingOutsideIsClampedAndReversesEveryFrame) {
    GameObject* go = GameObject::Create("Bird");
    go->transform().SetLocalPosition({0, 3, 0});
    auto* deco = go->AddComponent<MovingHemstitch>();
    deco->minX = -2;
    deco->maxX = 2;
    deco->direction = {1, 0};
    deco->Start();
    std::vector<float> dirs;
    for (int i = 0; i < 4; ++i) {
        deco->Step(0.1f);
        // The bounds hold y as well as x, whatever their names say, so y goes from 3 to 2. The
        // direction has no y part, so y stays on the bound, and each step counts as another hit
        // that turns the direction round.
        EXPECT_FLOAT_EQ(go->transform().localPosition().y, 2);
        dirs.push_back(deco->curDir.x);
    }
    EXPECT_EQ(dirs, (std::vector<float>{-1, 1, -1, 1}));
}

class MapSound : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        // The tests name real clips, so the engine is pointed at the shipped assets.
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp comes first because the engine must exist before the controller is asked
        // for. The settings are put back to default-made ones so that the sound checks start from
        // the same state in each test.
        AudioController::SetSettings({});
        audio = AudioController::Instance();
        ASSERT_NE(audio, nullptr);
    }
    AudioController* audio = nullptr;
};

TEST_F(MapSound, EachSettingPlaysItsMusicAndRain) {
    struct Case {
        MapState map;
        WeatherState weather;
        bool loopBefore;           // a rain loop left from the last map
        std::string music;         // the track the music ends on
        bool rainLoop;             // the rain loop after the change
    };
    // Park, DarkAlley and Jungle swap their music for a rain track and also switch the rain loop
    // on or off with the weather. House keeps its own music in the rain. Drain leaves the loop as
    // it found it, so one left over from the last map plays on.
    for (const Case& c : std::vector<Case>{
             {MapState::Park, WeatherState::Normaly, true, "bgm_Park", false},
             {MapState::Park, WeatherState::Rain, false, "Rain_park", true},
             {MapState::DarkAlley, WeatherState::Normaly, true, "bgm_DarkAlley", false},
             {MapState::DarkAlley, WeatherState::Rain, false, "Rain_Dark_alley", true},
             {MapState::Jungle, WeatherState::Rain, false, "Rain_Jungle", true},
             {MapState::Jungle, WeatherState::Normaly, true, "bgm_Jungle", false},
             {MapState::House, WeatherState::Rain, true, "bgm_House", true},
             {MapState::Winter, WeatherState::Normaly, false, "bgm_Winter", false},
             {MapState::Drain, WeatherState::Normaly, true, "bgm_Drain", true},
         }) {
        SCOPED_TRACE(MapController::OwnMusic(c.map) + (c.weather == WeatherState::Rain ? " in the rain" : ""));
        // Both channels are silenced first, or a case could pass on sound left by the one before
        // it. The loop is then started again only where the case asks for it.
        audio->ForceStopBgMusic();
        audio->StopSFX();
        if (c.loopBefore) audio->PlaySFX("Rain", 1, true);
        GameObject* go = GameObject::Create("Map");
        auto* map = go->AddComponent<MapController>();
        map->Mymap = c.map;
        map->Myweather = c.weather;
        map->SetMapState();
        RunSeconds(2.5f);  // music changes fade across
        ASSERT_TRUE(audio->pMusic.clip().has_value());
        EXPECT_EQ(audio->pMusic.clip()->name, c.music);
        EXPECT_TRUE(audio->pMusic.isPlaying());
        EXPECT_EQ(audio->pSFXLoopAudio.isPlaying(), c.rainLoop);
        // The map goes at once, so it is no longer there when the next case makes its own.
        DestroyImmediate(go);
    }
}

TEST_F(MapSound, NoSettingPlaysNothing) {
    GameObject* go = GameObject::Create("Map");
    auto* map = go->AddComponent<MapController>();
    map->Mymap = MapState::Park;
    // Park has music in the table above, but after StopMap the same setting must stay silent.
    map->StopMap();
    map->SetMapState();
    map->Mymap = static_cast<MapState>(9);
    map->SetMapState();
    // Time passes before the checks so that a track that starts late or fades in would still be
    // noticed.
    RunSeconds(1);
    EXPECT_FALSE(audio->pMusic.isPlaying());
    EXPECT_FALSE(audio->pSFXLoopAudio.isPlaying());
}

TEST_F(Scenery, ABorderSitsOnItsAxis) {
    GameObject* go = GameObject::Create("Top");
    auto* border = go->AddComponent<Border>();
    border->DefaultPosition = 9.6f;
    border->Offset = -0.5f;
    border->IsVertical = true;
    border->Start();
    // The position is 9.6 - 0.5 = 9.1 on the border's axis and 0 on the other. The second Start
    // therefore also has to clear the y left by the first.
    EXPECT_EQ(go->transform().localPosition(), (Vec3{0, 9.1f, 0}));
    border->IsVertical = false;
    border->Start();
    EXPECT_EQ(go->transform().localPosition(), (Vec3{9.1f, 0, 0}));
}

TEST_F(Scenery, AParticleEffectWidensWithItsParent) {
    GameObject* parent = GameObject::Create("Water");
    // The negative scale stands for a mirrored parent. The adjuster takes its size without the
    // sign, 2.5, so the width becomes 0.4 × 2.5 = 1.0 and not a negative number.
    parent->transform().SetLocalScale({-2.5f, 1, 1});
    GameObject* go = GameObject::Create("Splash", &parent->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startSize = 0.4f;
    auto* adjuster = go->AddComponent<ParticleSystemAdjuster>();
    adjuster->Parent = parent;
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(adjuster->targetScaleX, 2.5f);
    // Separate sizes for each axis have to be on, or the width could not grow while the height
    // stays at 0.4.
    EXPECT_TRUE(ps->startSize3D);
    EXPECT_FLOAT_EQ(ps->startSizeX(), 1.0f);
    EXPECT_FLOAT_EQ(ps->startSizeY, 0.4f) << "the height stays";
    EXPECT_TRUE(Logged("Target Scale X: 2.5"));
}

}  // namespace
}  // namespace wf
