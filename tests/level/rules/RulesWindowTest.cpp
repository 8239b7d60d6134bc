// The rule scenarios watched in a real window (under Xvfb in the test run): a bad dog attacking
// a landed cat, and a cat walking to its food and leaving. Screenshots of the key moments go to
// $WF_SCREENSHOT_DIR, or to the temporary folder.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "../../support/InWindow.h"
#include "RulesFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace wf {
namespace {

// The rules fixture run in a window. Tests step through Frame and the helpers built on it, because
// frames run by RunUntil or Land go straight to the engine and are not watched.
class RulesWindow : public test::InWindow<test::RulesTest> {
protected:
    void SetUp() override {
        // Set before InWindow::SetUp, since the window is already there, or missing, when that
        // returns.
        windowHeight = 960;
        InWindow::SetUp();
        // Without a window the set-up stops here, and no map, camera or lm exists.
        if (!window) return;
        // The park background behind the pieces.
        map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
        ASSERT_NE(map, nullptr);
        // The map stays inactive while its text and id are set and Build runs, and is switched on
        // only when complete.
        map->SetActive(false);
        auto* pc = map->GetComponent<PuzzleController>();
        // An empty diagram: the pieces are added by each test with AddPiece.
        pc->mapTextAsset = test::DiagramText{}.Text();
        pc->mapId = "Park";
        ASSERT_TRUE(pc->Build(&map->transform())) << pc->buildError();
        map->SetActive(true);
        lm = map->GetComponent<LevelManager>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, -2, -10});
        cam->AddComponent<Camera>()->orthographicSize = 6;
        // The walks end beyond the edges of the view the rules read.
        driver.bound = {0, -3, 4.5f, 8.0f};
    }

    // Saves the frame drawn now and checks that it shows a picture.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("WF_SCREENSHOT_DIR");
        std::filesystem::path folder = (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        std::string file = (folder / ("wf_rules_" + name + ".png")).string();
        // Removes a picture left by an earlier run, so that it cannot pass for this one.
        std::filesystem::remove(file);
        bool saved = false;
        Renderer::Current()->RequestScreenshot(file, 0, [&](bool ok) { saved = ok; });
        // The callback must have set saved by the end of this one frame. Going through Frame keeps
        // the walkers watched during the shot as well.
        Frame();
        ASSERT_TRUE(saved) << file;
        SDL_Surface* shot = IMG_Load(file.c_str());
        ASSERT_NE(shot, nullptr) << file;
        // A fixed format of four bytes per pixel makes the copy below valid whatever layout the
        // PNG was loaded in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(shot);
        std::set<Uint32> colours;
        for (int y = 0; y < rgba->h; y += 4)
            for (int x = 0; x < rgba->w; x += 4) {
                Uint32 v = 0;
                std::memcpy(&v, static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
                // Drops alpha and the low four bits of each channel, so near shades count as one:
                // 0xFF2B2F36 becomes 0x202030.
                colours.insert(v & 0xF0F0F0u);
            }
        SDL_FreeSurface(rgba);
        std::cout << "screenshot: " << file << "\n";
        EXPECT_GT(colours.size(), 40u) << name << ": a picture, not a blank frame";
    }

    // One frame, watching the walkers: each that moved must face the way it went, and its
    // animator's state names are collected in the order they appear.
    void Frame() {
        // Positions are taken just before the step, so dx is the movement of this frame alone.
        for (auto& w : watched) w.lastX = w.piece->transform().position().x;
        engine->Step();
        for (auto& w : watched) {
            float dx = w.piece->transform().position().x - w.lastX;
            // Tiny shifts do not count as walking, and a piece whose picture is hidden, as in a
            // fight, is not judged on its facing.
            if (std::fabs(dx) > 1e-4f && w.piece->renderer()->gameObject().activeInHierarchy()) {
                ++w.movingFrames;
                float y = w.piece->renderer()->transform().localEulerAngles().y;
                // A turn of 180 or -180 about y means facing right. With dx 0.05 and y 0 the piece
                // moves right but faces left, and the frame counts as wrong.
                bool facesRight = std::fabs(std::fabs(y) - 180) < 1;
                if (facesRight != (dx > 0)) ++w.wrongFacing;
            }
            const std::string& state = w.piece->renderer()->bodyAnimator()->currentState();
            // A state is added only when it differs from the last one, so Idle, Idle, Run is kept
            // as Idle, Run.
            if (w.states.empty() || w.states.back() != state) w.states.push_back(state);
        }
    }
    template <class Fn>
    bool FramesUntil(Fn&& done, float seconds) {
        for (float t = 0; t < seconds; t += engine->options().frameTime) {
            if (done()) return true;
            Frame();
        }
        // Asks once more after the last frame, so a condition met by that frame still counts.
        return done();
    }
    void Frames(float seconds) {
        FramesUntil([] { return false; }, seconds);
    }
    // Drops the piece onto the floor and waits for its landing, watching the frames.
    void LandWatched(MyObjectBehaviour* piece) {
        // Does the same as Land and shares its floor, but waits through FramesUntil so that the
        // fall is watched too.
        if (!floor) floor = Place("Floor", {0, kFloorY, 0}, {5, 1});
        piece->transform().SetPosition({piece->transform().position().x, kFloorY + 0.8f, 0});
        Drop(piece);
        FramesUntil([&] { return piece->MyState != MyObjectState::Dropping; }, 3);
    }

    struct Watched {
        MyObjectBehaviour* piece = nullptr;
        float lastX = 0;
        int movingFrames = 0;
        int wrongFacing = 0;
        std::vector<std::string> states;
    };
    // The returned reference points into the vector. A later Watch may move the elements, so
    // reserve room first when holding more than one.
    Watched& Watch(MyObjectBehaviour* piece) {
        Watched& w = watched.emplace_back();
        w.piece = piece;
        return w;
    }
    // True when wanted appears in seen in that order, with other states allowed between: Hang1,
    // Idle, Run, Idle contains Hang1, Run, Idle.
    static bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
        size_t k = 0;
        for (const auto& s : seen)
            if (k < wanted.size() && s == wanted[k]) ++k;
        return k == wanted.size();
    }
    static std::string Joined(const std::vector<std::string>& v) {
        std::string out;
        for (const auto& s : v) out += (out.empty() ? "" : " > ") + (s.empty() ? std::string("(blank)") : s);
        return out;
    }

    std::vector<Watched> watched;
};

TEST_F(RulesWindow, ABadDogAttacksALandedCat) {
    MyObjectBehaviour* cat = AddPiece("Cat", {-2.5f, 0, 0});
    MyObjectBehaviour* dog = AddPiece("BadDog", {2.5f, 0, 0});
    cat->MyName = SpecificName::Vex;
    StartMap();
    // Keeps c valid when the second Watch adds d.
    watched.reserve(2);
    Watched& c = Watch(cat);
    Watched& d = Watch(dog);
    // The cat lands first, so the dog finds its target on the floor and is already DoingAction
    // when its own landing ends.
    LandWatched(cat);
    LandWatched(dog);
    ASSERT_EQ(dog->MyState, MyObjectState::DoingAction) << "the dog goes for the cat";
    Frames(0.4f);
    Shot("dog_attack_1_walk");
    Animator* dogAnim = dog->renderer()->bodyAnimator();
    EXPECT_EQ(dogAnim->currentState(), "Run");
    // The dog's own picture is switched off for the length of the fight, so hiding marks its start
    // and showing again marks its end.
    ASSERT_TRUE(FramesUntil([&] { return !dog->renderer()->gameObject().activeSelf(); }, 5)) << "the fight starts";
    Frames(0.3f);
    Shot("dog_attack_2_fight");
    ASSERT_TRUE(FramesUntil([&] { return dog->renderer()->gameObject().activeSelf(); }, 2)) << "the fight ends";
    Frames(0.3f);
    Shot("dog_attack_3_cat_flees");
    // These frames bypass Frame, so the counts and states below come only from the frames before
    // this line.
    RunUntilVerdict(6);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{false}));

    EXPECT_GT(d.movingFrames, 10);
    EXPECT_EQ(d.wrongFacing, 0) << "the dog faces the way it walks";
    EXPECT_GT(c.movingFrames, 10) << "the beaten cat runs off";
    EXPECT_EQ(c.wrongFacing, 0) << "the cat faces the way it runs";
    EXPECT_TRUE(InOrder(d.states, {"Hang1", "Run", "Idle"})) << Joined(d.states);
    EXPECT_TRUE(InOrder(c.states, {"Idle", "Run"})) << Joined(c.states);
    EXPECT_LT(cat->transform().position().x, -2.5f) << "away from the dog";
}

TEST_F(RulesWindow, ACatWalksToItsFoodAndLeaves) {
    MyObjectBehaviour* cat = AddPiece("Cat", {-2.5f, 0, 0});
    MyObjectBehaviour* food = AddPiece("CatFood", {2, 0, 0});
    cat->MyName = SpecificName::Vex;
    StartMap();
    Watched& c = Watch(cat);
    LandWatched(cat);
    EXPECT_TRUE(cat->IsPreset) << "waits for the food still hanging";
    Frames(0.5f);
    // Only the cat is watched, but its frames are still recorded while the food falls.
    LandWatched(food);
    // The food is Disable from its landing, while its object stays active until it is eaten. The
    // wait for the meal below therefore looks at activeSelf.
    ASSERT_EQ(food->MyState, MyObjectState::Disable) << "the cat has seen it";
    // Waits for real steps, so the shot shows the cat in mid-walk.
    ASSERT_TRUE(FramesUntil([&] { return c.movingFrames > 15; }, 3));
    Shot("cat_food_1_walk");
    EXPECT_EQ(cat->renderer()->bodyAnimator()->currentState(), "Run");
    ASSERT_TRUE(FramesUntil([&] { return !food->gameObject().activeSelf(); }, 5)) << "the cat eats";
    Frames(0.2f);
    Shot("cat_food_2_eats");
    float ateAt = cat->transform().position().x;
    // With the food at x 2 the cat should stop near 0.5, anywhere from 0.2 to 0.8.
    EXPECT_NEAR(ateAt, food->transform().position().x - 1.5f, 0.3f) << "stops just short of the food";
    // Disable marks the start of the exit; the cat's object is switched off only later, once it
    // has walked away.
    ASSERT_TRUE(FramesUntil([&] { return cat->MyState == MyObjectState::Disable; }, 6)) << "the exit starts";
    Frames(0.4f);
    Shot("cat_food_3_leaves");
    RunUntilVerdict(6);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{true}));
    FramesUntil([&] { return !cat->gameObject().activeSelf(); }, 5);
    EXPECT_FALSE(cat->gameObject().activeSelf()) << "gone off the screen";

    EXPECT_GT(c.movingFrames, 30);
    EXPECT_EQ(c.wrongFacing, 0) << "the cat faces the way it walks";
    // The second Idle is the stop at the food, and the second Run is the walk off the screen.
    EXPECT_TRUE(InOrder(c.states, {"Idle", "Run", "Idle", "Run"})) << Joined(c.states);
}

}  // namespace
}  // namespace wf
