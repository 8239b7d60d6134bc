/*
 * Sends presses, moves and releases over a canvas with one button and checks which element gets
 * the click. The fixture's listener counts that button's clicks, and single tests add a second
 * canvas, a sibling or a group to compete with it or lock it. Most tests call the event system
 * directly, while the last one goes through Input and real engine frames.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LoopListView.h"

namespace wf::test {

class Events : public UiFixture {
  protected:
    // The base set-up has to come first, since the button is placed on its canvasObject.
    void SetUp() override {
        UiFixture::SetUp();
        button = Box("Button", canvasObject, {540, 960}, {300, 120})->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    EventSystem& events() { return ui->events(); }
    Vec2 centre() { return Screen({540, 960}); }
    // The button spans y 900 to 1020 on the canvas, so 1300 is well clear of it.
    Vec2 outside() { return Screen({540, 1300}); }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Events, APressAndReleaseOnTheButtonClicksOnce) {
    events().Press(centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    // A small move that stays on the button keeps the press alive, and the release still clicks.
    events().MoveTo(centre() + Vec2{20, 0});
    events().Release(centre() + Vec2{20, 0});
    EXPECT_EQ(clicks, 1);
    events().Release(centre());  // a second release without a press is nothing
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, APressDraggedOffTheButtonDoesNotClick) {
    int exits = 0;
    button->onPointerExit.AddListener([&] { ++exits; });
    events().Press(centre());
    events().MoveTo(outside());
    EXPECT_FALSE(button->isPressed());
    events().Release(outside());
    EXPECT_EQ(clicks, 0);
    // The one exit comes from the move; the release outside does not report a second.
    EXPECT_EQ(exits, 1);
}

TEST_F(Events, LockedButtonsDoNotClick) {
    struct Case {
        const char* what;
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    // The group sits on the canvas object, above the button, so its flag has to reach down to the
    // child.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    for (auto c : {Case{"free", true, true, 1}, Case{"switched off", false, true, 0},
                   Case{"group locked", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        // The cases share one button and one counter, so the count starts again for each.
        clicks = 0;
        button->SetInteractable(c.interactable);
        group->interactable = c.groupInteractable;
        events().Tap(centre());
        EXPECT_EQ(clicks, c.clicks);
        // A locked button still covers what is below it.
        EXPECT_TRUE(events().IsPointerOverUi(centre()));
    }
}

TEST_F(Events, TheHigherCanvasTakesThePress) {
    GameObject* popupObject = GameObject::Create("Popup");
    auto* popup = popupObject->AddComponent<Canvas>();
    popupObject->AddComponent<CanvasScaler>();
    // The cover fills 1080 by 1920 and lies over the button, so the sorting order alone decides
    // who is hit.
    auto* cover = Box("Cover", popupObject, {540, 960}, {1080, 1920});
    int popupClicks = 0;
    cover->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++popupClicks; });

    popup->sortingOrder = 10;
    events().Tap(centre());
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks, 0);

    popup->sortingOrder = -10;
    events().Tap(centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, LaterSiblingsAreOnTop) {
    auto* over = Box("Over", canvasObject, {540, 960}, {100, 100});
    int overClicks = 0;
    over->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++overClicks; });
    events().Tap(centre());
    EXPECT_EQ(overClicks, 1);
    // The box was added after the button and so lay on top; as first sibling it goes beneath, and
    // the same tap reaches the button.
    over->transform().SetAsFirstSibling();
    events().Tap(centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, InputAsksWhetherTheFirstTouchIsOverTheInterface) {
    Input* input = Input::Current();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->IsPointOverUi(centre()));
    EXPECT_FALSE(input->IsPointOverUi(outside()));
    // Through a real frame: the press arrives from Input and clicks the button on release.
    input->OnPointerDown(centre());
    // Press and release get a frame each, so the interface sees the button held before it is let
    // go.
    engine->Step();
    EXPECT_TRUE(input->IsPointerOverUi());
    input->OnPointerUp(centre());
    engine->Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace wf::test
