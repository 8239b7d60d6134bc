/*
 * Checks small interface effects: colour markup around words, a button that shrinks under a press,
 * one that can be blocked and tinted, a touch area larger than its button, and a name that scrolls
 * when it is too wide. The colour check is plain string work, while the others run in a test
 * engine with the engine types registered before any object is built. Effects are driven through
 * their own handlers, button events or simulated taps; then scale, tint, clicks or offsets are
 * read, mostly after running some frames.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/effects/ChangeTextColor.h"
#include "framework/effects/EffectButtonCtrl.h"
#include "framework/effects/EffectButtonCtrl2.h"
#include "framework/effects/MovingTextHelper.h"
#include "framework/effects/TouchArea.h"
#include "engine/ui/UiSystem.h"

namespace wf {
namespace {

// The expected texts pin three rules: repeated matches are each wrapped, a text without a match
// comes back unchanged, and an empty word in the list is passed over, since it would otherwise
// match at every position.
TEST(ChangeTextColor, WrapsEveryListedWordOnce) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* coloured;
    };
    // The colour becomes six hex digits without alpha: 0.5 × 255 = 127.5 is written as 80, which
    // gives FF8000.
    const Color gold{1, 0.5f, 0, 1};
    for (auto& [text, words, coloured] : std::vector<Case>{
             {"cut the rope", {"rope"}, "cut the <color=#FF8000>rope</color>"},
             {"rope by rope", {"rope"}, "<color=#FF8000>rope</color> by <color=#FF8000>rope</color>"},
             {"no match here", {"cat"}, "no match here"},
             {"a cat", {"", "cat"}, "a <color=#FF8000>cat</color>"},
         })
        EXPECT_EQ(ChangeTextColor::Colorize(text, words, gold), coloured) << text;
}

class EffectsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The types are registered once the base class has set up the engine and before a test
        // adds its first component.
        RegisterEngineTypes();
    }
};

TEST_F(EffectsTest, APressSinksTheButtonAndTheReleaseBringsItBack) {
    GameObject* go = GameObject::Create("Button");
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    Button* button = go->AddComponent<Button>();
    auto* effect = go->AddComponent<EffectButtonCtrl>();
    engine->RunFrames(1);
    effect->OnPointerDown();
    RunSeconds(0.3f);
    // A held button rests at 0.9 of its size; 0.3 seconds is enough for the change to finish in
    // either direction.
    EXPECT_NEAR(go->transform().localScale().x, 0.9f, 1e-3);
    // Leaving the button counts as letting go. The event is raised on the button, not on the
    // effect, so this also checks that the effect listens to it.
    button->onPointerExit.Invoke();
    RunSeconds(0.3f);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-3);

    button->interactable = false;  // a disabled button does not press
    effect->OnPointerDown();
    RunSeconds(0.3f);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(EffectsTest, ABlockedButtonKeepsItsPiecesTintedAndIgnoresPresses) {
    GameObject* go = GameObject::Create("Booster");
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    GameObject* icon = GameObject::Create("Icon");
    icon->transform().SetParent(&go->transform(), false);
    icon->AddComponent<RectTransform>();
    Image* iconImage = icon->AddComponent<Image>();
    auto* effect = go->AddComponent<EffectButtonCtrl2>();
    effect->useAlpha = true;
    engine->RunFrames(1);

    // Blocking tints the child image to 200/255, about 0.78, at once, with no frame in between.
    effect->SetBlockBtn(true);
    EXPECT_FLOAT_EQ(iconImage->tint().r, 200 / 255.0f);
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->tint().r, 1) << "the button's own graphic is not a target";
    // A full press and release must change neither scale nor tint; a release that reset the tint
    // would make a blocked button look usable.
    effect->OnPointerDown();
    effect->OnRelease();
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(iconImage->tint().r, 200 / 255.0f);

    effect->SetBlockBtn(false);
    EXPECT_FLOAT_EQ(iconImage->tint().r, 1);
}

// A 200 × 80 chip on the canvas's middle, with a 200 × 120 touch area reaching up from its foot:
// taps above the picture click it while it is usable and fall through to what lies under it
// while it is not; its touch rectangle is the area's.
TEST_F(EffectsTest, ATouchAreaWidensTheButtonOnlyWhileItIsUsable) {
    UiSystem::Ensure().SetScreenSize({1080, 1920});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* chip = GameObject::Create("Chip", &canvas->transform());
    auto* rect = chip->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 80});
    chip->AddComponent<Image>();
    Button* button = chip->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* touch = GameObject::Create("Touch", &chip->transform());
    auto* area = touch->AddComponent<RectTransform>();
    // Anchored along the chip's bottom edge with its pivot at the foot, the area takes the
    // parent's width plus 0 and reaches 120 up, 40 beyond the 80-high picture.
    area->SetAnchors({0, 0}, {1, 0});
    area->SetPivot({0.5f, 0});
    area->SetSizeDelta({0, 120});
    touch->AddComponent<TouchArea>();
    engine->RunFrames(1);

    const UiRect r = TouchArea::CanvasRectOf(*rect);
    EXPECT_EQ(r.size(), (Vec2{200, 120}));
    EXPECT_EQ(r.yMin(), rect->CanvasRect().yMin()) << "the area grows upwards from the picture's foot";
    EventSystem& events = UiSystem::Current()->events();
    // The picture spans screen rows 920 to 1000, its touch area 880 to 1000.
    const Vec2 picture{540, 960}, above{540, 890}, beyond{540, 870};
    // Rows 890 and 960 fall within 880 to 1000 and count, while row 870 misses, so the total is 2.
    events.Tap(above);
    events.Tap(picture);
    events.Tap(beyond);
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(false);
    EXPECT_FALSE(events.IsPointerOverUi(above)) << "a tap there reaches the level";
    // The picture still catches the pointer when the button is disabled; only the extra strip lets
    // taps through.
    EXPECT_TRUE(events.IsPointerOverUi(picture));
    DestroyImmediate(canvas);
}

TEST_F(EffectsTest, OnlyANameWiderThanItsFrameScrolls) {
    GameObject* frame = GameObject::Create("Marquee");
    frame->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
    auto makeText = [&](const char* name) {
        GameObject* t = GameObject::Create(name);
        t->transform().SetParent(&frame->transform(), false);
        t->AddComponent<RectTransform>();
        return t->AddComponent<Text>();
    };
    auto* marquee = frame->AddComponent<MovingTextHelper>();
    marquee->text1.Reset(makeText("A"));
    marquee->text2.Reset(makeText("B"));

    marquee->SetSongNameAndInit("Vex");
    EXPECT_FALSE(marquee->bNeedScroll);
    engine->RunFrames(3);
    EXPECT_FLOAT_EQ(marquee->v2Text1.x, 0);

    marquee->SetSongNameAndInit("A very long name that cannot fit in three hundred pixels");
    ASSERT_TRUE(marquee->bNeedScroll);
    const float width = marquee->textWidth;
    engine->RunFrames(3);
    // Both copies move left by one unit a frame. The second starts one text width behind the
    // first, so after three frames they stand at -3 and width - 3.
    EXPECT_FLOAT_EQ(marquee->v2Text1.x, -3);
    EXPECT_FLOAT_EQ(marquee->v2Text2.x, width - 3);
    marquee->v2Text1.x = -width;  // leaving on the left: it comes back behind the other copy
    engine->RunFrames(1);
    // The wrapped copy lands on exactly one width, without that frame's step being taken off.
    EXPECT_FLOAT_EQ(marquee->v2Text1.x, width);
}

}  // namespace
}  // namespace wf
