// Where the booster bar sits in the level: above the bottom margin of the screen, and over no
// piece of a shipped sub-level, with all three boosters on show.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "../driver/DriverFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {
namespace {

constexpr float kScreenHeight = 1920, kBottomMargin = 64;

struct Box {
    float left, top, right, bottom;  // screen pixels, y down
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box ScreenBox(const RectTransform& rect) {
    Canvas* canvas = rect.rootCanvas();
    const UiRect r = rect.CanvasRect();
    const Vec2 a = UiSystem::Current()->CanvasToScreen(*canvas, {r.x, r.y + r.height});
    const Vec2 b = UiSystem::Current()->CanvasToScreen(*canvas, {r.x + r.width, r.y});
    return {a.x, a.y, b.x, b.y};
}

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

class BoosterBar : public test::DriverTest, public ::testing::WithParamInterface<int> {};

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
        std::vector<std::pair<std::string, Box>> buttons;
        for (const auto& skill : bar->ListSKill) {
            ASSERT_TRUE(skill && skill->gameObject().activeInHierarchy()) << "every booster shows";
            buttons.emplace_back(skill->gameObject().name(), ScreenBox(*skill->GetComponent<RectTransform>()));
            // The price tag too, shown when none is left.
            for (RectTransform* part : skill->gameObject().GetComponentsInChildren<RectTransform>(true))
                EXPECT_LE(ScreenBox(*part).bottom, kScreenHeight - kBottomMargin) << part->gameObject().name();
        }
        for (const auto& piece : driver->CurrentLEvelControl()->ListAllObject) {
            if (!piece || !piece->gameObject().activeInHierarchy()) continue;
            for (SpriteRenderer* look : piece->gameObject().GetComponentsInChildren<SpriteRenderer>())
                for (const auto& [name, box] : buttons) {
                    const Box p = ScreenBox(look->bounds());
                    EXPECT_FALSE(box.Overlaps(p)) << name << " covers " << piece->gameObject().name() << " ("
                                                  << look->gameObject().name() << ") at " << p.left << "," << p.top
                                                  << " - " << p.right << "," << p.bottom;
                }
        }
        driver->Process(true);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoosterBar, ::testing::ValuesIn(ShippedLevels()));

}  // namespace
}  // namespace wf
