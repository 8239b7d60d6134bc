/*
 * Opens the level map over a chosen number of levels and checks its rows, the cat's place, the
 * play button and the scrolling list. Tests set the levels and the player's current level first,
 * since the map shows them when it opens, and then read the widgets through Row and Active. A
 * tapped finished level is kept in the user service as CurrentLevelFake, where 0 means that none
 * is picked.
 */
#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "screens/map/ControllerBGMenu.h"
#include "screens/map/GUILevelItem.h"
#include "screens/map/MainMenu.h"

namespace wf {
namespace {

class LevelMap : public test::ScreensTest {
  protected:
    // Registers the screen only when it has no handler yet, so a test can hide the map and call
    // this again. The frames that follow give the list time to build its rows before they are
    // read.
    MainMenu* OpenMap() {
        if (!manager->Handler(GUIName::GUI_MainMenuHandler)) AddScreen(GUIName::GUI_MainMenuHandler, "MainMenuHandler", "MainMenu");
        EXPECT_TRUE(manager->ShowGUI(GUIName::GUI_MainMenuHandler));
        engine->RunFrames(3);
        return manager->GetGUI<MainMenu>(GUIName::GUI_MainMenuHandler);
    }
    // Levels count from 1 and list items from 0, so level 3 is item 2. A level scrolled out of
    // view has no item and gives null, so tests check the row before using it.
    GUILevelItem* Row(MainMenu* map, int level) {
        LoopListViewItem* item = map->loopListView->GetShownItemByItemIndex(level - 1);
        return item ? item->gameObject().GetComponent<GUILevelItem>() : nullptr;
    }
    static bool Shown(const Handle<GameObject>& g) { return g && g->activeSelf(); }
    // Returns the first active button in list order, or null when none is active; it does not look
    // for a second one.
    static Button* Active(const std::vector<Handle<Button>>& buttons) {
        for (auto& b : buttons)
            if (b && b->gameObject().activeSelf()) return b.Get();
        return nullptr;
    }
};

TEST_F(LevelMap, ANewPlayerSeesLevelOneActiveWithTheCatAndNothingLaterToTap) {
    UseLevels(20);
    MainMenu* map = OpenMap();
    ASSERT_NE(map, nullptr);
    GUILevelItem* first = Row(map, 1);
    GUILevelItem* second = Row(map, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->LevelState, LevelSelectState::DotActive);
    EXPECT_TRUE(Shown(first->cat_Vex));
    EXPECT_EQ(first->animLevel, AnimLevel::Mid_Left);
    EXPECT_TRUE(first->btnClicked->interactable);
    EXPECT_EQ(second->LevelState, LevelSelectState::DotInactive);
    EXPECT_FALSE(Shown(second->cat_Vex));
    // A row carries a button for each placement, so all four are checked: a locked level must not
    // react through one that its placement does not use.
    for (auto* b : {&second->btnClicked, &second->btnClicked1, &second->btnClicked2, &second->btnClicked3})
        EXPECT_FALSE((*b)->interactable);
    ASSERT_EQ(Active(map->listBtn), map->listBtn[0].Get());
    EXPECT_EQ(map->listBtn[0]->gameObject().GetComponentInChildren<Text>()->text, "Level 1");
    EXPECT_FALSE(Shown(Handle<GameObject>(&map->btnShowEventCatRace->gameObject()))) << "no race running";
}

TEST_F(LevelMap, AHardSubLevelShowsTheHardPlayButton) {
    UseLevels(5, 3);
    users->SetCurrentLevel(3);
    MainMenu* map = OpenMap();
    // Index 1 is the hard level's button; an ordinary level uses index 0, as the test for a new
    // player shows.
    EXPECT_EQ(Active(map->listBtn), map->listBtn[1].Get());
    EXPECT_EQ(map->listBtn[1]->gameObject().GetComponentInChildren<Text>(true)->text, "Level 3");
}

TEST_F(LevelMap, TappingAFinishedLevelPicksItForAReplayUntilTheMapIsShownAgain) {
    UseLevels(10);
    users->SetCurrentLevel(5);
    MainMenu* map = OpenMap();
    GUILevelItem* done = Row(map, 3);
    GUILevelItem* current = Row(map, 5);
    ASSERT_TRUE(done && current);
    EXPECT_EQ(done->LevelState, LevelSelectState::DotDone);
    EXPECT_TRUE(Shown(done->tick));
    done->btnClicked2->Press();  // level 3 sits middle-right
    engine->RunFrames(2);
    EXPECT_EQ(users->CurrentLevelFake(), 3);
    EXPECT_TRUE(Shown(done->cat_Vex));
    EXPECT_FALSE(Shown(current->cat_Vex)) << "the cat moved to the picked level";

    manager->HideGUI(GUIName::GUI_MainMenuHandler);
    engine->RunFrames(2);
    map = OpenMap();
    // Showing the map again clears the pick, so the cat is back on level 5, the player's real
    // current level.
    EXPECT_EQ(users->CurrentLevelFake(), 0);
    EXPECT_TRUE(Shown(Row(map, 5)->cat_Vex));
}

TEST_F(LevelMap, TheLastLevelHasNoPathBeyondIt) {
    UseLevels(4);
    users->SetCurrentLevel(4);
    MainMenu* map = OpenMap();
    GUILevelItem* last = Row(map, 4);
    GUILevelItem* before = Row(map, 3);
    ASSERT_TRUE(last && before);
    // Which path piece a row uses depends on its placement, so all four must be hidden on the last
    // level. Level 3 sits middle-right and still shows its piece, which proves that paths are
    // drawn at all.
    for (auto* p : {&last->prores_left, &last->prores_right, &last->prores_mid_left, &last->prores_mid_right})
        EXPECT_FALSE(Shown(*p));
    EXPECT_TRUE(Shown(before->prores_mid_right));
}

TEST(LevelMapRows, PlacementAndBackdropFollowTheLevelNumber) {
    struct Case {
        int level;
        AnimLevel placement;
        int backdrop;  // 0 park, 1 alley, 2 winter
    };
    // The placement repeats every four levels, so 49, which is 12 * 4 + 1, sits where level 1
    // does. The backdrop changes exactly at 50 and 100, which is why the levels on both sides of
    // 50 are listed.
    for (auto [level, placement, backdrop] : std::vector<Case>{{1, AnimLevel::Mid_Left, 0},
                                                               {2, AnimLevel::Left, 0},
                                                               {3, AnimLevel::Mid_Right, 0},
                                                               {4, AnimLevel::Right, 0},
                                                               {49, AnimLevel::Mid_Left, 0},
                                                               {50, AnimLevel::Left, 1},
                                                               {99, AnimLevel::Mid_Right, 1},
                                                               {100, AnimLevel::Right, 2}}) {
        EXPECT_EQ(GUILevelItem::PlacementOf(level), placement) << level;
        EXPECT_EQ(ControllerBGMenu::BackdropOf(level), backdrop) << level;
    }
}

TEST_F(LevelMap, OpensOnTheCurrentLevelAndScrollsAThousandLevelsWithAFewRows) {
    UseLevels(1000);
    users->SetCurrentLevel(600);
    MainMenu* map = OpenMap();
    LoopListView* list = map->loopListView.Get();
    EXPECT_NE(Row(map, 600), nullptr) << "the current level is in view";
    // Taken before scrolling, as the measure for how many rows may exist at the end.
    const int rowsInView = list->ShownItemCount();
    EXPECT_LE(rowsInView, 12);

    list->SetScrollPosition(0);
    // The step limit ends the loop even if the list never reaches its end. A frame after each
    // scroll lets the list hand rows on to the levels coming into view.
    for (int step = 0; step < 2000 && list->scrollPosition() < list->maxScrollPosition(); ++step) {
        map->ScrollLines(1);
        engine->RunFrames(1);
    }
    EXPECT_NE(Row(map, 1000), nullptr);
    EXPECT_LE(list->createdItemCount(), rowsInView + 2) << "rows are reused, not made per level";
    EXPECT_EQ(Row(map, 1000)->txtLevel->text, "1000");
}

}  // namespace
}  // namespace wf
