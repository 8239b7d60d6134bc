#include <gtest/gtest.h>

#include "../rules/RulesFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/cutting/MetalRopeCuter.h"
#include "puzzle/cutting/RopeCutter.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

// Three cats hanging side by side, each from its own hook, with a cutter and a camera over them.
class Cutting : public test::RulesTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        RulesTest::SetUp();
        audio = AudioController::Instance();
        GameObject* camObject = GameObject::Create("GPCam");
        camObject->transform().SetPosition({0, 1, -10});
        cam = camObject->AddComponent<Camera>();
        cam->orthographicSize = 8;
        cutter = GameObject::Create("RopeCutter")->AddComponent<RopeCutter>();
        cutter->GPCam.Reset(cam);
    }
    void TearDown() override {
        if (UserDataService* record = UserDataService::GetInstance(false)) record->isShowHint = false;
        RulesTest::TearDown();
    }

    // Builds the diagram and lets the ropes settle.
    void BuildAndSettle(const test::DiagramText& d) {
        BuildMap(d);
        pc = map->GetComponent<PuzzleController>();
        StartMap();
        RunSeconds(1.0f);
    }
    RopeParent* RopeById(const std::string& id) {
        for (auto& line : pc->ListLines)
            if (line.MxObj.Id.value_or("") == id)
                if (GameObject* g = line.gameObject.Get()) return g->GetComponent<RopeParent>();
        return nullptr;
    }
    // The world height of the middle link of a rope: a level swipe there crosses it mid-link.
    float MiddleLinkY(RopeParent* rope) {
        Transform& t = rope->transform();
        return t.GetChild(t.childCount() / 2)->position().y;
    }
    Vec2 Screen(Vec2 world) {
        Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    ScriptedInput& Script() { return Input::Current()->script(); }
    // A press at from and a release at to, frames apart (0: both in the same frame), starting at
    // the next frame.
    void Swipe(Vec2 from, Vec2 to, int frames = 6) {
        Script().Restart();
        Script().PressAtFrame(1, Screen(from));
        for (int f = 1; f < frames; ++f) {
            float k = static_cast<float>(f) / frames;
            Script().MoveAtFrame(1 + f, Screen(from + (to - from) * k));
        }
        Script().ReleaseAtFrame(1 + frames, Screen(to));
        engine->RunFrames(frames + 2);
    }
    size_t HeardTimes(const char* clip) {
        auto& backend = dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend());
        size_t n = 0;
        for (auto& e : backend.EventsOf(AudioRequest::Effect))
            if (e.clip == clip) ++n;
        return n;
    }
    static bool AllLinksGone(RopeParent* rope) {
        for (GameObject* link : rope->gameObject().ChildObjects())
            if (link->activeSelf()) return false;
        return true;
    }
    test::DiagramText ThreeCats(const std::string& ropePrefab = "Rope") {
        test::DiagramText d;
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            float x = -2.0f + 2.0f * i;
            std::string n = names[i];
            d.Hook("h" + n, x, 5).Piece("cat" + n, "Cat", x, 1).Link("r" + n, ropePrefab, "h" + n, "cat" + n);
        }
        return d;
    }

    AudioController* audio = nullptr;
    Camera* cam = nullptr;
    RopeCutter* cutter = nullptr;
    PuzzleController* pc = nullptr;
};

TEST_F(Cutting, OneSwipeAcrossThreeRopesCutsAllThreeWithOneCutSoundEach) {
    BuildAndSettle(ThreeCats());
    RopeParent* ropes[] = {RopeById("ra"), RopeById("rb"), RopeById("rc")};
    for (auto* r : ropes) ASSERT_NE(r, nullptr);
    float y = MiddleLinkY(ropes[0]);
    Swipe({-3.5f, y}, {3.5f, y});
    for (auto* r : ropes) EXPECT_TRUE(r->IsCuted);
    EXPECT_EQ(HeardTimes(SoundName::Cut), 3u);
    // Every cat the swipe cut loose is reported falling, not only the one on the nearest rope.
    EXPECT_EQ(lm->ListObjectDropping.size(), 3u);
    for (const char* id : {"cata", "catb", "catc"})
        EXPECT_EQ(Piece(pc, id)->GetComponent<MyObjectBehaviour>()->MyState, MyObjectState::Dropping) << id;
    // Each link fades in 0.1 s, outward from the cut: a rope of a dozen links is gone in a second.
    RunSeconds(1.5f);
    for (auto* r : ropes) EXPECT_TRUE(AllLinksGone(r)) << r->gameObject().name();
}

// Feeds a whole swipe into one frame's input, as the window does when the finger goes down and
// up between two polls. Runs before the cutter because it was made first.
class OneFrameFlick : public Component {
public:
    Vec2 from{}, to{};
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        Input::Current()->OnPointerDown(from);
        Input::Current()->OnPointerMove(to);
        Input::Current()->OnPointerUp(to);
    }
};

TEST_F(Cutting, AFastSwipeStillCutsWhateverItsWholeLengthCrossed) {
    // Released the frame after the press, and pressed and released within one frame: the ray runs
    // from the press point to the release point, so nothing in between is skipped.
    for (bool sameFrame : {false, true}) {
        BuildAndSettle(ThreeCats());
        RopeParent* a = RopeById("ra");
        RopeParent* c = RopeById("rc");
        float y = MiddleLinkY(a);
        if (!sameFrame) {
            Swipe({-3.5f, y}, {3.5f, y}, 1);
        } else {
            auto* flick = GameObject::Create("Flick")->AddComponent<OneFrameFlick>();
            Destroy(&cutter->gameObject());
            cutter = GameObject::Create("RopeCutter")->AddComponent<RopeCutter>();
            cutter->GPCam.Reset(cam);
            engine->RunFrames(1);
            flick->from = Screen({-3.5f, y});
            flick->to = Screen({3.5f, y});
            flick->armed = true;
            engine->RunFrames(1);
        }
        EXPECT_TRUE(a->IsCuted) << (sameFrame ? "same frame" : "next frame");
        EXPECT_TRUE(c->IsCuted) << (sameFrame ? "same frame" : "next frame");
        DestroyImmediate(map);
        map = nullptr;
    }
}

TEST_F(Cutting, HintModeCutsOnlyTheBlinkingHintRope) {
    BuildAndSettle(ThreeCats());
    RopeParent* a = RopeById("ra");
    RopeParent* b = RopeById("rb");
    auto* holder = map->GetComponent<HintCutRope>();
    ASSERT_NE(holder, nullptr);
    holder->listRope = {b};
    holder->listRopeHinted = {b};
    b->isShowingHint = true;
    UserDataService::Instance()->isShowHint = true;
    float y = MiddleLinkY(a);

    // Only the wrong rope: it sounds, nothing is cut, and the wrong-rope message pauses play.
    Swipe({-3.0f, y}, {-1.0f, y});
    EXPECT_FALSE(a->IsCuted);
    EXPECT_EQ(HeardTimes(SoundName::Cut), 1u);
    ASSERT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(driver.shown[0].screen, GUIName::GUI_WrongHintMassageHandler);
    EXPECT_EQ(driver.state, GameState::Pausing);
    driver.state = GameState::Playing;  // the message's "hint again"

    // Across the wrong rope and the hint rope: only the hint rope goes, and stops blinking.
    Swipe({-3.0f, y}, {1.0f, y});
    EXPECT_FALSE(a->IsCuted);
    EXPECT_TRUE(b->IsCuted);
    EXPECT_FALSE(b->isShowingHint);
    EXPECT_EQ(driver.shown.size(), 1u);
    RunSeconds(1.5f);
    EXPECT_TRUE(AllLinksGone(b));
    EXPECT_FALSE(AllLinksGone(a));
}

TEST_F(Cutting, SwipesAreNotFollowedWhilePausedOrWhileTheCageOrBobIsPlayed) {
    struct Case { GameState state; Skill skill; bool cuts; };
    for (auto [state, skill, cuts] : {Case{GameState::Pausing, Skill::NONE, false}, Case{GameState::End, Skill::NONE, false},
                                      Case{GameState::Playing, Skill::CAGE, false}, Case{GameState::Playing, Skill::BOB, false},
                                      Case{GameState::Playing, Skill::HINT, true}}) {
        SCOPED_TRACE(static_cast<int>(state) * 10 + static_cast<int>(skill));
        BuildAndSettle(ThreeCats());
        RopeParent* a = RopeById("ra");
        driver.state = state;
        lm->currentSkillPlaying = skill;
        float y = MiddleLinkY(a);
        Swipe({-3.0f, y}, {-1.0f, y});
        EXPECT_EQ(a->IsCuted, cuts);
        EXPECT_EQ(HeardTimes(SoundName::Cut), cuts ? 1u : 0u);
        EXPECT_FALSE(cutter->isDrawing);
        driver.state = GameState::Playing;
        Sounds().ClearEvents();
        DestroyImmediate(map);
        map = nullptr;
    }
}

TEST_F(Cutting, AReleaseOverTheInterfaceKeepsTheSwipeOpen) {
    BuildAndSettle(ThreeCats());
    RopeParent* a = RopeById("ra");
    float y = MiddleLinkY(a);
    // The interface covers the right-hand half of the screen.
    Input::Current()->SetOverUiHook([](Vec2 p) { return p.x > 540; });
    Swipe({-3.0f, y}, {2.0f, y});
    EXPECT_FALSE(a->IsCuted);
    EXPECT_TRUE(cutter->isDrawing);
    // The next swipe ends outside the interface and cuts.
    Swipe({-3.0f, y}, {-1.0f, y});
    EXPECT_TRUE(a->IsCuted);
    EXPECT_FALSE(cutter->isDrawing);
    Input::Current()->SetOverUiHook(nullptr);
}

TEST_F(Cutting, AMetalChainIgnoresSwipesAndFallsToItsBlade) {
    BuildAndSettle(ThreeCats("Chain"));
    RopeParent* chain = RopeById("ra");
    ASSERT_NE(chain, nullptr);
    float y = MiddleLinkY(chain);
    Swipe({-3.0f, y}, {-1.0f, y});
    EXPECT_FALSE(chain->IsCuted);
    EXPECT_EQ(HeardTimes(SoundName::Cut), 0u);

    // A blade dropped onto the chain's middle link.
    GameObject* blade = GameObject::Create("Blade");
    blade->transform().SetPosition({-2.0f, y, 0});
    blade->AddComponent<BoxCollider2D>()->size = {0.6f, 0.2f};
    auto* cuter = blade->AddComponent<MetalRopeCuter>();
    RunSeconds(0.2f);
    EXPECT_TRUE(chain->IsCuted);
    EXPECT_EQ(HeardTimes(SoundName::Chain), 1u);
    EXPECT_EQ(HeardTimes(SoundName::Alkali), 1u);
    EXPECT_TRUE(cuter->isHit);
    RunSeconds(1.5f);
    EXPECT_TRUE(AllLinksGone(chain));
    EXPECT_FALSE(RopeById("rb")->IsCuted) << "the blade only touched the first chain";
}

}  // namespace
}  // namespace wf
