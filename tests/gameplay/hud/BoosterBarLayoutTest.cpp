// Where the booster bar sits in the level: above the bottom margin of the screen, its pictures over
// no piece of a shipped sub-level, with all three boosters on show; each button takes taps on a
// touch area of at least 120 × 120 that reaches up over the ground, crosses no rope, and lets the
// cage booster's tap through to a dog or bat standing under it.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "../driver/DriverFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/effects/TouchArea.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {
namespace {

constexpr float kScreenHeight = 1920, kBottomMargin = 64, kTouchTarget = 120;

struct Box {
    float left, top, right, bottom;  // screen pixels, y down
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool Contains(Vec2 p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    Vec2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

Box ScreenBox(const RectTransform& rect, const UiRect& r) {
    Canvas* canvas = rect.rootCanvas();
    const Vec2 a = UiSystem::Current()->CanvasToScreen(*canvas, {r.x, r.y + r.height});
    const Vec2 b = UiSystem::Current()->CanvasToScreen(*canvas, {r.x + r.width, r.y});
    return {a.x, a.y, b.x, b.y};
}
Box ScreenBox(const RectTransform& rect) { return ScreenBox(rect, rect.CanvasRect()); }

// A piece's picture on the screen, without the transparent rim its drawing keeps (a drain's
// grate fills the middle 60 % of its picture).
Box ScreenBox(const Bounds& world) {
    const Vec3 a = Camera::main()->WorldToScreenPoint(world.min());
    const Vec3 b = Camera::main()->WorldToScreenPoint(world.max());
    const Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const float rimX = (box.right - box.left) * 0.15f, rimY = (box.bottom - box.top) * 0.15f;
    return {box.left + rimX, box.top + rimY, box.right - rimX, box.bottom - rimY};
}

std::vector<int> ShippedLevels() {
    std::ifstream in(std::string(WF_ASSETS_DIR) + "/Config/LevelConfig.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> levels;
    if (!catalogue.is_discarded())
        for (const auto& level : catalogue.value("LevelDatasConfigs", nlohmann::json::array()))
            levels.push_back(level.value("Level", 0));
    return levels;
}

class BoosterBar : public test::DriverTest, public ::testing::WithParamInterface<int> {
  protected:
    // A tap at a screen point, as the player's finger gives it.
    void Tap(Vec2 screen) {
        Input::Current()->script().Restart();
        Input::Current()->script().PressAtFrame(1, screen);
        Input::Current()->script().ReleaseAtFrame(2, screen);
        engine->RunFrames(3);
    }
};

TEST_P(BoosterBar, StaysAboveTheBottomMarginAndOffEveryPieceOfTheLevel) {
    ASSERT_TRUE(configs->LoadPackagedTables());
    configs->StoryConfig = {};
    users->SetCurrentLevel(GetParam());
    users->SetCurrentLevelFake(0);
    users->SetSubLevel(0);
    users->SetIsSkill_CAGE_Unlocked(true);
    users->SetIsSkill_HINT_Unlocked(true);
    users->SetIsSkill_BOB_Unlocked(true);
    ASSERT_NE(StartLevel(), nullptr);
    const int sublevels = static_cast<int>(configs->LevelConfig.GetLevelConfig(GetParam())->LevelDataConfigs.size());
    for (int s = 0; s < sublevels; ++s) {
        SCOPED_TRACE("sub-level " + std::to_string(s));
        ASSERT_TRUE(RunUntil([&] { return users->SubLevel() == s && driver->CurState() == GameState::Playing; }, 10));
        RunSeconds(0.6f);  // the bar has slid in
        SkillManager* bar = SkillManager::Current();
        ASSERT_NE(bar, nullptr);
        std::vector<std::pair<std::string, Box>> pictures, touches;
        for (const auto& skill : bar->ListSKill) {
            ASSERT_TRUE(skill && skill->gameObject().activeInHierarchy()) << "every booster shows";
            const std::string name = skill->gameObject().name();
            const RectTransform& rect = *skill->GetComponent<RectTransform>();
            pictures.emplace_back(name, ScreenBox(rect));
            const Box touch = ScreenBox(rect, TouchArea::CanvasRectOf(rect));
            touches.emplace_back(name, touch);
            EXPECT_GE(touch.right - touch.left, kTouchTarget) << name;
            EXPECT_GE(touch.bottom - touch.top, kTouchTarget) << name;
            // Every part, the price tag shown when none is left and the touch area included.
            for (RectTransform* part : skill->gameObject().GetComponentsInChildren<RectTransform>(true))
                EXPECT_LE(ScreenBox(*part).bottom, kScreenHeight - kBottomMargin) << part->gameObject().name();
        }
        LevelManager* referee = driver->CurrentLEvelControl();
        for (const auto& piece : referee->ListAllObject) {
            if (!piece || !piece->gameObject().activeInHierarchy()) continue;
            for (SpriteRenderer* look : piece->gameObject().GetComponentsInChildren<SpriteRenderer>())
                for (const auto& [name, box] : pictures) {
                    const Box p = ScreenBox(look->bounds());
                    EXPECT_FALSE(box.Overlaps(p)) << name << " covers " << piece->gameObject().name() << " ("
                                                  << look->gameObject().name() << ") at " << p.left << "," << p.top
                                                  << " - " << p.right << "," << p.bottom;
                }
        }
        // A swipe across a rope starts and ends off the buttons.
        const Camera* cam = Camera::main();
        for (const AddressLinkMetronic& line : referee->GetComponent<PuzzleController>()->ListLines)
            if (const GameObject* rope = line.gameObject.Get())
                for (const Transform* link : rope->transform().children()) {
                    const Vec3 p = cam->WorldToScreenPoint(link->position());
                    for (const auto& [name, box] : touches)
                        EXPECT_FALSE(box.Contains({p.x, p.y}))
                            << name << " takes a swipe at rope " << rope->name();
                }
        // The cage booster blocks the bar while it waits for its tap: a dog or bat under a touch
        // area is caged by a tap there.
        MyObjectBehaviour* target = nullptr;
        Vec2 tap;
        for (MyObjectBehaviour* piece : referee->CageTargets())
            for (SpriteRenderer* look : piece->gameObject().GetComponentsInChildren<SpriteRenderer>())
                for (std::size_t b = 0; b < touches.size() && !target; ++b)
                    if (const Box p = ScreenBox(look->bounds()); touches[b].second.Overlaps(p)) {
                        target = piece;
                        tap = touches[b].second.Intersect(p).Centre();
                    }
        if (target) {
            SCOPED_TRACE("caging " + target->gameObject().name());
            users->AddSkill(Skill::CAGE, 1);
            bar->RefreshData();
            for (const auto& skill : bar->ListSKill)
                if (skill->MySkill == Skill::CAGE) skill->OnSkillClick();
            ASSERT_EQ(referee->currentSkillPlaying, Skill::CAGE);
            EXPECT_FALSE(EventSystem::Current()->IsPointerOverUi(tap)) << "at " << tap.x << "," << tap.y;
            Tap(tap);
            EXPECT_TRUE(target->IsCatched) << "tapped at " << tap.x << "," << tap.y;
        }
        driver->Process(true);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoosterBar, ::testing::ValuesIn(ShippedLevels()));

}  // namespace
}  // namespace wf
