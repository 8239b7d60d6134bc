/*
 * Exercises the manager that shows, hides and queues popup screens by number, together with the
 * handlers that keep each screen's status and animation. The fixture builds one manager with
 * numbered handlers; tests ask it for a screen, run frames or seconds, then compare the handler's
 * status, the panel's position and the counters kept by the test screen. A screen is made when
 * first needed and moves from Ready through Showing and Showed to Hiding and Hidden, going
 * straight to Showed when there is nothing to animate. Invalid means that no screen exists. The
 * last test checks curve evaluation on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/screen/GUIBase.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/ScreenTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace wf {
namespace {

struct TestScreenData {
    int id = 0;
};

// Counts the calls it gets before passing them to the base class, so tests can tell how often a
// show or hide really reaches the screen. The data is replaced only when the first parameter is a
// TestScreenData; otherwise the earlier record, or the default id 0, stays.
class TestScreen : public GUIBase {
  public:
    bool Show(const GUIParameter& parameter) override {
        ++shows;
        if (auto* d = FirstParameter<TestScreenData>(parameter)) data = *d;
        return GUIBase::Show(parameter);
    }
    void Hide(const GUIParameter& parameter) override {
        ++hides;
        GUIBase::Hide(parameter);
    }
    // With hideOnBack set the screen closes itself, which takes the self-hide path instead of a
    // hide asked for through the manager.
    void OnBackKeyAndroid() override {
        ++backKeys;
        if (hideOnBack) Hide({});
    }
    bool hideOnBack = false;
    void OnEndHidding() override { ++endHiddings; }
    TestScreenData data;
    int shows = 0, hides = 0, backKeys = 0, endHiddings = 0;
};

class ScreenManagerTest : public test::EngineTest {
  protected:
    // Remembers the resource root because these options point the assets at this suite's own
    // folder. TearDown puts it back after the engine has been torn down, so later suites load from
    // their usual place.
    EngineOptions Options() override {
        savedRoot_ = Resources::Root();
        EngineOptions o;
        o.assetsDir = std::filesystem::path(WF_TEST_FIXTURES) / "screen" / "fixtures";
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterScreenTypes();
        // Registered by name so that a loaded template can create a TestScreen; this has to happen
        // before the first screen is made.
        TypeRegistry::Global().Register<TestScreen>("TestScreen");
        auto* go = GameObject::Create("GUIManager");
        manager = go->AddComponent<GUIManager>();
        for (int i = 0; i < 5; ++i) {
            if (i == 4) {  // like the unused number 4: an entry without a handler
                manager->listHandler.emplace_back();
                continue;
            }
            auto* h = GameObject::Create("Handler " + std::to_string(i), &go->transform())
                          ->AddComponent<GUIHandlerBase>();
            // Handlers 0 to 3 share one template, but each makes its own screen. The path is used
            // when the screen is made, so a test can still change it before the first show.
            h->guiPrefabObj.path = "Prefabs/GUI/TestPopup";
            h->guiName = "popup" + std::to_string(i);
            manager->listHandler.emplace_back(h);
        }
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(savedRoot_);
    }
    GUIHandlerBase* H(int i) { return manager->Handler(i); }
    TestScreen* S(int i) { return manager->GetGUI<TestScreen>(i); }
    // A scripted horizontal slide: in from one screen width to the right, out the same way.
    void Slide(GUIHandlerBase* h, float seconds) {
        h->guiAnimType = GUIAnimationType::Scripting;
        h->showAnim = h->hideAnim = GUIAnimShowHide::MoveHorizontal;
        // Curve values are shares of a screen width away from the rest position: showing runs from
        // 1 down to 0, hiding from 0 up to 1.
        h->showCurve = AnimationCurve::Linear(0, 1, seconds, 0);
        h->hideCurve = AnimationCurve::Linear(0, 0, seconds, 1);
    }
    // Needs a screen that is already made, because it reads through guiObject and looks up the
    // child named Panel.
    float PanelX(int i) { return H(i)->guiObject->transform().Find("Panel")->localPosition().x; }

    GUIManager* manager = nullptr;

  private:
    std::filesystem::path savedRoot_;
};

// The second request arrives with id 2 while the screen is up or still sliding in. It is answered
// true without a second Show, so the record keeps id 1 and the count stays 1.
TEST_F(ScreenManagerTest, ShowingAShownOrShowingScreenAnswersTrueAndKeepsItsRecord) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "scripted" : "no animation");
        const int i = animated ? 1 : 0;
        if (animated) Slide(H(i), 0.5f);
        EXPECT_TRUE(manager->ShowGUI(i, {TestScreenData{1}}));
        EXPECT_EQ(H(i)->status, animated ? GUIStatus::Showing : GUIStatus::Showed);
        EXPECT_TRUE(manager->ShowGUI(i, {TestScreenData{2}}));
        EXPECT_EQ(S(i)->data.id, 1);
        EXPECT_EQ(S(i)->shows, 1);
        // 0.6 seconds outlasts the 0.5-second slide, so both rounds end at Showed.
        RunSeconds(0.6f);
        EXPECT_TRUE(manager->IsShowed(i));
        EXPECT_TRUE(H(i)->guiObject->activeSelf());
        EXPECT_TRUE(manager->IsGUI(i, S(i)));
        EXPECT_FALSE(manager->IsGUI(i == 0 ? 1 : 0, S(i)));
    }
}

// Init makes the screen without showing it: the object is inactive, sits under the shared root and
// already knows its handler.
TEST_F(ScreenManagerTest, MadeScreenLivesUnderGUIRootAndWaitsOutOfSight) {
    ASSERT_TRUE(H(0)->Init());
    EXPECT_EQ(H(0)->status, GUIStatus::Ready);
    GameObject* root = GameObject::Find("GUIRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(H(0)->guiObject->ParentObject(), root);
    EXPECT_FALSE(H(0)->guiObject->activeSelf());
    EXPECT_EQ(H(0)->oPosition.size(), 2u);
    EXPECT_EQ(S(0)->handler.Get(), H(0));
}

TEST_F(ScreenManagerTest, HidingDuringTheShowTurnsRoundFromTheCurrentPose) {
    Slide(H(0), 0.5f);
    manager->ShowGUI(0);
    RunSeconds(0.2f);
    // After 0.2 of 0.5 seconds the curve stands near 1 - 0.4 = 0.6, about 648 of 1080 units. The
    // wide bounds only make sure that the panel is truly under way.
    const float midway = PanelX(0);
    ASSERT_GT(midway, 100.0f);
    ASSERT_LT(midway, 1000.0f);

    manager->HideGUI(0);
    EXPECT_EQ(H(0)->status, GUIStatus::Hiding);
    engine->RunFrames(1);
    // Played from its beginning, the hide curve would give 0, far from 648; the tolerance of 108
    // leaves room for one frame of movement.
    EXPECT_NEAR(PanelX(0), midway, 1080 * 0.1f);  // no jump back to the rest pose
    RunSeconds(0.6f);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);
    EXPECT_FALSE(H(0)->guiObject->activeSelf());
    EXPECT_FLOAT_EQ(PanelX(0), 0.0f);  // put back to rest for the next show
    EXPECT_EQ(S(0)->hides, 1);
}

// A hide asked for through the manager animates first and calls the screen's Hide at the end. A
// screen that hides itself has already had that call, so the handler only animates. One hide of
// each kind gives a total of 2.
TEST_F(ScreenManagerTest, ManagerHideCallsTheScreensHideOnceAtTheEndAndSelfHideIsNotRepeated) {
    Slide(H(0), 0.1f);
    manager->ShowGUI(0);
    RunSeconds(0.2f);
    manager->HideGUI(0);
    EXPECT_EQ(S(0)->hides, 0);  // not before the end of the hide animation
    RunSeconds(0.2f);
    EXPECT_EQ(S(0)->hides, 1);
    EXPECT_EQ(S(0)->endHiddings, 1);

    manager->ShowGUI(0);
    RunSeconds(0.2f);
    S(0)->Hide({});
    RunSeconds(0.2f);
    EXPECT_EQ(S(0)->hides, 2);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);
}

// Screen 0 is shown at once and 2 waits; as the queue is cleared, 2 is never made and stays
// Invalid. Screen 3 is made but not on show, so it is left at Ready.
TEST_F(ScreenManagerTest, CloseAllHidesOnlyShowingOrShowedScreensAndForgetsTheQueue) {
    Slide(H(1), 0.5f);
    manager->ShowGUIQueue(0);
    manager->ShowGUIQueue(2);  // waits behind 0
    manager->ShowGUI(1);       // still sliding in
    H(3)->Init();              // made, never shown
    manager->CloseAll();
    RunSeconds(0.6f);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);
    EXPECT_EQ(H(1)->status, GUIStatus::Hidden);
    EXPECT_EQ(H(3)->status, GUIStatus::Ready);
    EXPECT_EQ(H(2)->status, GUIStatus::Invalid);
    EXPECT_TRUE(manager->popupQueues.empty());
    EXPECT_TRUE(manager->popupQueueShowed.empty());

    manager->ShowGUI(0);
    manager->ShowGUI(1);
    RunSeconds(0.6f);
    // The number passed is the screen to spare: 0 goes and 1 stays.
    manager->CloseAll(1);
    RunSeconds(0.1f);
    EXPECT_FALSE(manager->IsShowed(0));
    EXPECT_TRUE(manager->IsShowed(1));
}

// The numbers are sent as 2, 0, 1 so that neither ascending nor last-in order could pass. Each id
// is ten times the screen number, which shows that a waiting popup keeps its own parameters.
TEST_F(ScreenManagerTest, QueuedPopupsAppearOneAtATimeInTheOrderSent) {
    manager->ShowGUIQueue(2, {TestScreenData{20}});
    manager->ShowGUIQueue(0, {TestScreenData{0}});
    manager->ShowGUIQueue(1, {TestScreenData{10}});
    std::vector<int> shown;
    for (int step = 0; step < 3; ++step) {
        std::vector<int> up;
        for (int i = 0; i < 3; ++i)
            if (manager->IsShowed(i)) up.push_back(i);
        ASSERT_EQ(up.size(), 1u) << "step " << step;
        shown.push_back(up[0]);
        EXPECT_EQ(S(up[0])->data.id, up[0] * 10);
        // The next popup takes its place within one frame of this hide.
        manager->HideGUIQueue(up[0]);
        engine->RunFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(manager->HasGUIShowed());
}

TEST_F(ScreenManagerTest, NumbersOutsideTheListOrWithoutAHandlerAreIgnored) {
    // -1 lies below the list, 5 and 99 lie beyond its five entries, and 4 is the entry with no
    // handler. None of them may be left in the queue lists.
    for (int index : {-1, 4, 5, 99}) {
        EXPECT_FALSE(manager->ShowGUI(index));
        manager->HideGUI(index);
        manager->ShowGUIQueue(index);
        manager->HideGUIQueue(index);
        EXPECT_FALSE(manager->IsShowed(index));
        EXPECT_EQ(manager->GetGUI<TestScreen>(index), nullptr);
        EXPECT_EQ(manager->GetHandler<GUIHandlerBase>(index), nullptr);
    }
    EXPECT_TRUE(manager->popupQueueShowed.empty());
    EXPECT_TRUE(manager->popupQueues.empty());
}

// Each Show adds an action and the hide takes one away: 1, then 2 after the direct Show, then 1
// again. With two registered, a single back key reaches the screen twice.
TEST_F(ScreenManagerTest, ShownTwiceWithoutHidingRegistersTheBackKeyActionTwice) {
    manager->ShowGUI(0);
    EXPECT_EQ(S(0)->BackKeyActionCount(), 1u);
    S(0)->Show({});
    EXPECT_EQ(S(0)->BackKeyActionCount(), 2u);
    S(0)->ProcessBackKey();
    EXPECT_EQ(S(0)->backKeys, 2);
    manager->HideGUI(0);
    engine->RunFrames(1);
    EXPECT_EQ(S(0)->BackKeyActionCount(), 1u);
}

TEST_F(ScreenManagerTest, BackKeyClosesOnlyTheTopShowedScreen) {
    H(1)->guiPrefabObj.path = "Prefabs/GUI/TestPopupHigh";  // a popup drawn above screen 0
    H(2)->processBackKey = false;                           // above everything, but out of the decision
    H(2)->guiPrefabObj.path = "Prefabs/GUI/TestPopupHigh";
    for (int i : {0, 1, 2}) {
        ASSERT_TRUE(manager->ShowGUI(i));
        S(i)->hideOnBack = true;
    }
    // The canvas exists only once the screen is made, so its order is raised after the show. Popup
    // 1 still counts as the top one because handler 2 has processBackKey switched off.
    H(2)->guiCanvas->gameObject().GetComponent<Canvas>()->sortingOrder = 30;
    EXPECT_FALSE(manager->IsGUIOnTop(""));
    EXPECT_FALSE(manager->IsGUIOnTop("popup0"));
    EXPECT_TRUE(manager->IsGUIOnTop("popup1"));

    auto pressBack = [&] {
        // Restarting the script makes time 0 mean now, so the helper can be used again; the three
        // frames give the tap time to be handled.
        Input::Current()->script().Restart();
        Input::Current()->script().KeyTapAt(0, KeyCode::Escape);
        engine->RunFrames(3);
    };
    pressBack();
    EXPECT_EQ(S(0)->backKeys, 0);
    EXPECT_EQ(S(1)->backKeys, 1);
    EXPECT_EQ(S(2)->backKeys, 0);
    EXPECT_EQ(H(1)->status, GUIStatus::Hidden);
    EXPECT_EQ(H(0)->status, GUIStatus::Showed);
    pressBack();  // now screen 0 is the top one
    EXPECT_EQ(S(0)->backKeys, 1);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);
    EXPECT_EQ(S(0)->hides, 1);  // hid itself: the handler does not call Hide again
}

// The checks bracket the clip lengths: showing ends between 0.2 and 0.4 seconds, hiding between
// 0.1 and 0.3.
TEST_F(ScreenManagerTest, ClipHandlersShowAndHideForTheLengthOfTheirClips) {
    H(0)->guiPrefabObj.path = "Prefabs/GUI/TestPopupClip";
    H(0)->guiAnimType = GUIAnimationType::AnimationClip;
    H(0)->showAnimClip = "PopIn";
    H(0)->hideAnimClip = "PopOut";
    ASSERT_TRUE(manager->ShowGUI(0));
    RunSeconds(0.2f);
    EXPECT_EQ(H(0)->status, GUIStatus::Showing);
    RunSeconds(0.2f);
    EXPECT_EQ(H(0)->status, GUIStatus::Showed);
    manager->HideGUI(0);
    RunSeconds(0.1f);
    EXPECT_EQ(H(0)->status, GUIStatus::Hiding);
    RunSeconds(0.2f);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);

    H(0)->showAnimClip = "NoSuchClip";  // a clip the screen does not have: shown at once
    ASSERT_TRUE(manager->ShowGUI(0));
    engine->RunFrames(1);
    EXPECT_EQ(H(0)->status, GUIStatus::Showed);
}

// The manager and its handlers outlive the scene change, but the screen does not. The handler has
// to fall back to Invalid so that the next show makes a new screen instead of using the dead one.
TEST_F(ScreenManagerTest, SceneLoadTakesTheScreensAndTheNextShowMakesThemAgain) {
    ASSERT_TRUE(manager->ShowGUI(0));
    SceneManager::Current().RegisterScene("Elsewhere", [](Scene&) {});
    SceneManager::Current().LoadSceneAsync("Elsewhere");
    engine->RunFrames(3);
    EXPECT_FALSE(H(0)->guiObject);
    EXPECT_EQ(H(0)->status, GUIStatus::Invalid);
    EXPECT_FALSE(manager->IsShowed(0));
    ASSERT_TRUE(manager->ShowGUI(0, {TestScreenData{7}}));
    EXPECT_EQ(S(0)->data.id, 7);
    EXPECT_TRUE(manager->IsShowed(0));
}

// A refused show must take down whatever it had begun to build. Two tries followed by a frame
// leave no child under the root, where one leftover per try would make it 2.
TEST_F(ScreenManagerTest, TemplateWithoutAScreenIsRefusedWithoutPilingUpObjects) {
    H(0)->guiPrefabObj.path = "Prefabs/GUI/NoScreen";
    EXPECT_FALSE(manager->ShowGUI(0));
    EXPECT_FALSE(manager->ShowGUI(0));
    engine->RunFrames(1);
    EXPECT_EQ(H(0)->status, GUIStatus::Invalid);
    EXPECT_TRUE(Logged("Init GUI panel - Init GUIHandlerBaseException - "));
    EXPECT_TRUE(Logged("Invalid status!"));
    EXPECT_EQ(GameObject::Find("GUIRoot")->transform().childCount(), 0);

    H(1)->guiPrefabObj.path = "";
    EXPECT_FALSE(manager->ShowGUI(1));
    EXPECT_TRUE(Logged("Error:"));
}

TEST_F(ScreenManagerTest, DestroyOnHideMakesTheScreenAgainOnTheNextShow) {
    H(0)->hideAction = GUIHideAction::Destroy;
    manager->ShowGUI(0, {TestScreenData{5}});
    manager->HideGUI(0);
    RunSeconds(0.1f);
    EXPECT_EQ(H(0)->status, GUIStatus::Hidden);
    // Destruction follows the hide with a delay: at 0.1 seconds the status is still Hidden, and by
    // 0.3 it is Invalid with the object gone.
    RunSeconds(0.2f);
    EXPECT_EQ(H(0)->status, GUIStatus::Invalid);
    EXPECT_EQ(H(0)->guiObject.Get(), nullptr);
    manager->ShowGUI(0);
    EXPECT_TRUE(manager->IsShowed(0));
    EXPECT_EQ(S(0)->data.id, 0);  // a fresh screen
}

TEST_F(ScreenManagerTest, CurveWithFewerThanTwoKeysShowsWithoutMoving) {
    Slide(H(0), 0.5f);
    // A single key of value 1 has no length to play. The panel must stay at rest at 0 rather than
    // be placed a full screen width away.
    H(0)->showCurve = AnimationCurve({{0, 1, 0, 0}});
    manager->ShowGUI(0);
    EXPECT_EQ(H(0)->status, GUIStatus::Showed);
    EXPECT_FLOAT_EQ(PanelX(0), 0.0f);
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    // The line falls from 1 to 0 in half a second, so 0.25 gives 0.5. Times outside the keys take
    // the nearest end value: 1 at -1 and 0 at 2.
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 0.5f, 0);
    struct Case {
        float t, v;
    };
    for (auto [t, v] : std::vector<Case>{{-1, 1}, {0, 1}, {0.25f, 0.5f}, {0.5f, 0}, {2, 0}})
        EXPECT_NEAR(line.Evaluate(t), v, 1e-5f) << "t " << t;
    EXPECT_FLOAT_EQ(line.Duration(), 0.5f);
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});  // ease in and out
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-5f);
    // Flat tangents give 3t² - 2t³, so 0.1 yields 0.03 - 0.002 = 0.028, below the straight line's
    // 0.1, while the middle stays at 0.5.
    EXPECT_LT(flat.Evaluate(0.1f), 0.1f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace
}  // namespace wf
