#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "DriverFixture.h"
#include "framework/screen/GUIName.h"
#include "level/finale/CatShape.h"
#include "level/finale/CatShapeManager.h"
#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {
namespace {

// The levels of the shipped catalogue that end on a cat dance.
std::vector<int> FinaleLevels() {
    std::ifstream in(std::string(WF_ASSETS_DIR) + "/Config/LevelConfig.json");
    nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> levels;
    if (catalogue.is_discarded()) return levels;
    for (const auto& level : catalogue.value("LevelDatasConfigs", nlohmann::json::array()))
        for (const auto& map : level.value("LevelDataConfigs", nlohmann::json::array()))
            if (map.value("IsEnd", false) && map.value("ShapeType", "None") != "None")
                levels.push_back(level.value("Level", 0));
    return levels;
}

// Each shipped finale, built by the driver from the shipped tables as the level starts, then
// played as the level ends: every slot gets a cat of the kind the table names, the level's own cats first.
class ShippedFinale : public test::DriverTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedFinale, HasACatInEverySlotAndPlaysToItsEnd) {
    ASSERT_TRUE(configs->LoadPackagedTables());
    // A story chapter between two sub-levels waits for its continue button; the story screen has
    // tests of its own.
    configs->StoryConfig = {};
    users->SetCurrentLevel(GetParam());
    users->SetCurrentLevelFake(0);
    users->SetSubLevel(0);
    ASSERT_NE(StartLevel(), nullptr);
    CatShapeManager* finale = driver->CatShape();
    ASSERT_NE(finale, nullptr);
    ASSERT_TRUE(finale->isInited);
    CatShape* shape = finale->catShape.Get();
    ASSERT_NE(shape, nullptr);
    LevelManager* last = finale->levelManager.Get();
    ASSERT_NE(last, nullptr);

    std::vector<SpecificName> levelCats;
    for (auto& piece : last->ListAllObject)
        if (piece && piece->MyType == ObjectType::Cat) levelCats.push_back(piece->MyName);
    ASSERT_FALSE(levelCats.empty());
    ASSERT_LT(levelCats.size(), static_cast<size_t>(shape->SlotCount())) << "a shipped finale dances";

    ASSERT_EQ(finale->listCatController.size(), static_cast<size_t>(shape->SlotCount()));
    ASSERT_EQ(finale->listCatNameFromLevel.size(), finale->listCatController.size());
    for (size_t i = 0; i < finale->listCatController.size(); ++i) {
        MyObjectBehaviour* cat = finale->listCatController[i].Get();
        ASSERT_NE(cat, nullptr) << "slot " << i;
        EXPECT_EQ(cat->MyType, ObjectType::Cat) << "slot " << i;
        EXPECT_EQ(cat->MyName, finale->listCatNameFromLevel[i]) << "slot " << i;
        if (i < levelCats.size()) {
            EXPECT_EQ(cat->MyName, levelCats[i]) << "slot " << i;
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Every sub-level won, as the referee reports it: the finale plays, then the result screen opens.
    const int sublevels = static_cast<int>(configs->LevelConfig.GetLevelConfig(GetParam())->LevelDataConfigs.size());
    for (int i = 0; i < sublevels; ++i) {
        ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 10)) << "sub-level " << i;
        RunSeconds(2);  // no sub-level is won faster: a cut, a fall and the referee's second
        driver->Process(true);
    }
    ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_ResultScreenHandler) == 1; }, 40));
    EXPECT_LT(Vec2::Distance(driver->GPCamera->transform().position().xy(), finale->transform().position().xy()), 1e-3f)
        << "the camera shows the finale";
    for (int i = 0; i < shape->SlotCount(); ++i)
        EXPECT_LT(Vec3::Distance(finale->listCatController[i]->transform().position(), shape->SlotPosition(i)), 1e-3f)
            << "cat " << i;
    // The only error-level line of a won level is the record's note that the next level begins.
    std::erase(errors, std::string("---> Set next level"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedFinale, ::testing::ValuesIn(FinaleLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace wf
