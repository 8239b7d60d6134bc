#include "ScreensFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/effects/TutorialContinue.h"
#include "gameplay/driver/StoryScreenData.h"
#include "puzzle/cutting/CutterTutorial.h"
#include "screens/story/StoryScreen.h"
#include "screens/tutorial/CheckStepTutorial.h"
#include "screens/tutorial/TutorialMap.h"

namespace wf {
namespace {

class StoryAndTutorial : public test::ScreensTest {
  protected:
    // Shows the tutorial overlay over sub-level 0 of `level`, the player having reached `reached`
    // (0: the level played is the one reached), after `seconds` of play.
    TutorialMap* ShowTutorialAt(int level, float seconds, int reached = 0) {
        AddScreen(GUIName::GUI_TutorialMapHandler, "TutorialMapHandler", "TutorialMap");
        users->SetCurrentLevel(reached ? reached : level);
        users->SetCurrentLevelFake(reached ? level : 0);
        users->SetSubLevel(0);
        if (!manager->ShowGUI(GUIName::GUI_TutorialMapHandler)) return nullptr;
        if (seconds > 0) RunSeconds(seconds);
        return manager->GetGUI<TutorialMap>(GUIName::GUI_TutorialMapHandler);
    }
};

// The catalogue's sub-level of a table row, or nullptr.
const MapDataConfig* SubLevelOf(const GameConfigManager& configs, int level, int subLevel) {
    const LevelDatasConfig* entry = nullptr;
    for (const LevelDatasConfig& l : configs.LevelConfig.LevelDatasConfigs)
        if (l.Level == level) entry = &l;
    if (!entry || subLevel < 0 || subLevel >= static_cast<int>(entry->LevelDataConfigs.size())) return nullptr;
    return &entry->LevelDataConfigs[static_cast<size_t>(subLevel)];
}

TEST_F(StoryAndTutorial, EveryShippedChapterShowsItsPictureAndCaptionBetweenTwoSubLevels) {
    const auto chapters = configs->StoryConfig.ListStoryChapter;
    ASSERT_FALSE(chapters.empty());
    AddScreen(GUIName::GUI_StoryScreenHandler, "StoryScreenHandler", "StoryScreen");
    for (const StoryChapter& chapter : chapters) {
        SCOPED_TRACE(chapter.Id);
        const MapDataConfig* map = SubLevelOf(*configs, chapter.Level, chapter.SubLevel);
        ASSERT_NE(map, nullptr) << "level " << chapter.Level << " has no sub-level " << chapter.SubLevel;
        // A downloaded sheet finds the picture by its name; the packaged row must show the same one.
        EXPECT_EQ(chapter.ImgStory, "Sprites/" + chapter.Id);

        users->SetCurrentLevel(chapter.Level);
        users->SetSubLevel(chapter.SubLevel);
        ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_StoryScreenHandler, {StoryScreenData{[] {}}}));
        auto* story = manager->GetGUI<StoryScreen>(GUIName::GUI_StoryScreenHandler);
        ASSERT_TRUE(story->photoStory->gameObject().activeSelf());
        EXPECT_EQ(story->photoStory->sprite, chapter.ImgStory);
        EXPECT_TRUE(Resources::Exists(chapter.ImgStory, ".svg")) << chapter.ImgStory << " is not there";
        EXPECT_FALSE(story->textCaption->text.empty()) << "the layout has no caption for it";
        RunSeconds(2.6f);
        ASSERT_TRUE(story->btnContinue->gameObject().activeSelf());
        story->btnContinue->Press();
        RunSeconds(0.5f);
    }
}

TEST_F(StoryAndTutorial, EveryShippedTutorialLetsThePlayerPlayAndPointsAtABoosterTheLevelHandsOut) {
    const auto tutorials = configs->TutorialConfig.ListTutorialMapLevel;
    ASSERT_FALSE(tutorials.empty());
    AddScreen(GUIName::GUI_TutorialMapHandler, "TutorialMapHandler", "TutorialMap");
    for (const TutorialMapLevel& tutorial : tutorials) {
        SCOPED_TRACE(tutorial.Id);
        const MapDataConfig* map = SubLevelOf(*configs, tutorial.Level, tutorial.SubLevel);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(tutorial.TutorialPrefab.path, "Prefabs/TutorialMaps/" + tutorial.Id);
        // The level check opens a tutorial only when a level loads, over a sub-level that is not hard.
        EXPECT_EQ(tutorial.SubLevel, 0);
        EXPECT_FALSE(map->IsHard);
        for (auto [word, unlock] : {std::pair{"hint", map->UnlockHINT}, std::pair{"cage", map->UnlockCAGE},
                                    std::pair{"bob", map->UnlockBOB}})
            if (tutorial.Id.find(word) != std::string::npos) {
                EXPECT_GT(unlock, 0) << "the level does not show the " << word << " button it points at";
            }

        users->SetCurrentLevel(tutorial.Level);
        users->SetCurrentLevelFake(0);
        users->SetSubLevel(tutorial.SubLevel);
        errors.clear();
        ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_TutorialMapHandler));
        RunSeconds(0.1f);  // the content it took away goes at the end of the frame
        EXPECT_TRUE(errors.empty()) << errors.front();
        auto* overlay = manager->GetGUI<TutorialMap>(GUIName::GUI_TutorialMapHandler);
        ASSERT_EQ(overlay->parentTrans->gameObject().ChildObjects().size(), 1u) << "its content is placed";
        // The player swipes and taps the boosters through it.
        for (Graphic* g : overlay->gameObject().GetComponentsInChildren<Graphic>(true))
            EXPECT_FALSE(g->raycastTarget) << g->gameObject().name() << " takes the level's touches";
        manager->HideGUI(GUIName::GUI_TutorialMapHandler);
        RunSeconds(0.5f);
    }
}

TEST_F(StoryAndTutorial, TheHintTutorialTurnsToTheBlinkingRopeOnceTheHintIsOn) {
    TutorialMap* overlay = ShowTutorialAt(3, 0);
    ASSERT_NE(overlay, nullptr);
    CutterTutorial* hook = CutterTutorial::Current();
    ASSERT_NE(hook, nullptr) << "the overlay answers the rope cutter";
    bool listed = false;
    for (const CutterTutorial::Entry& e : hook->Entries()) listed = listed || (e.Level == 3 && e.Id == "hint_buff");
    EXPECT_TRUE(listed);
    VisualStateSwitcher* pages = overlay->Steps()->state.Get();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->state(), 0);

    // Presses in the level page on, but not to the page that says the hint is on: the tutorial
    // stays on the empty one before it, quietly.
    errors.clear();
    for (int press = 0; press < 10; ++press) hook->Advance();
    EXPECT_EQ(pages->state(), TutorialMap::HintModeStep - 1);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Then the hint: the booster moves the tutorial on before and after it turns hint mode on.
    hook->Advance();
    users->isShowHint = true;
    hook->Advance();
    EXPECT_EQ(pages->state(), TutorialMap::HintModeStep);
    hook->Advance();  // the first cut
    EXPECT_EQ(pages->state(), TutorialMap::HintModeStep);
    hook->Advance();
    EXPECT_EQ(pages->state(), TutorialMap::HintModeStep + 1) << "the second cut takes it away";
    EXPECT_FALSE(overlay->IsOpen());

    // Opened afresh while the hint is on, it opens on that page.
    hook->Hide();
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->listHandler[GUIName::GUI_TutorialMapHandler]->IsShowed());
    hook->Advance();  // nothing is open: nothing happens
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_TutorialMapHandler));
    RunSeconds(0.1f);
    EXPECT_EQ(overlay->Steps()->state->state(), TutorialMap::HintModeStep);
}

TEST_F(StoryAndTutorial, AReplayShowsTheTutorialOfTheLevelPlayed) {
    // Level 10, the cage tutorial's, reached; level 1 picked on the map.
    TutorialMap* overlay = ShowTutorialAt(1, 0.1f, 10);
    ASSERT_NE(overlay, nullptr);
    const auto placed = overlay->parentTrans->gameObject().ChildObjects();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.front()->name(), "swipe_tutorial");
}

TEST_F(StoryAndTutorial, TheCageTutorialClosesAsSoonAsTheCageIsPlayed) {
    TutorialMap* overlay = ShowTutorialAt(10, 0.5f);
    ASSERT_NE(overlay, nullptr);
    CutterTutorial* hook = CutterTutorial::Current();
    ASSERT_NE(hook, nullptr);
    hook->Advance();  // the cage button: now the page about tapping a dog
    EXPECT_EQ(overlay->Steps()->state->state(), 1);
    EXPECT_TRUE(overlay->IsOpen());
    hook->Advance();  // the cage is on a dog: nothing is left to tell
    EXPECT_FALSE(overlay->IsOpen()) << "not left up, empty, until the next press";
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->listHandler[GUIName::GUI_TutorialMapHandler]->IsShowed());
}

TEST_F(StoryAndTutorial, AnOverlayGoingAwayLeavesTheHooksOfTheOneMadeAfterIt) {
    // A reloaded scene makes its overlay before the old one is destroyed.
    GameObject* old = TemplateRef("Prefabs/Screens/TutorialMap").Instantiate(nullptr);
    ASSERT_NE(old, nullptr);
    TutorialMap* overlay = ShowTutorialAt(3, 0.5f);
    ASSERT_NE(overlay, nullptr);
    CutterTutorial* hook = CutterTutorial::Current();
    ASSERT_NE(hook, nullptr);
    Destroy(old);
    RunSeconds(0.1f);

    ASSERT_EQ(CutterTutorial::Current(), hook) << "the rope cutter still reaches the open overlay";
    hook->Advance();
    EXPECT_EQ(overlay->Steps()->state->state(), 1);
    TutorialContinue::Continue();  // a tutorial text that has faded away
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->listHandler[GUIName::GUI_TutorialMapHandler]->IsShowed());
}

}  // namespace
}  // namespace wf
