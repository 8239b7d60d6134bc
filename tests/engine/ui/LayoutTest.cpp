#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace wf::test {

namespace {
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}
}  // namespace

using Layout = UiFixture;

TEST_F(Layout, AnchorsPivotAndNestingFollowTheScreen) {
    auto* corner = Element("Corner", canvasObject, {1, 1}, {1, 1}, {1, 1}, {100, 100});
    auto* panel = Element("Panel", canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200});
    auto* child = Element("Child", &panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20});
    auto* centred = Element("Centred", &panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {200, 100}, {0, -50});

    struct Case {
        Vec2 screen;
        float canvasHeight;
    };
    // Matching width: a narrower phone gets a taller canvas, 1080 wide either way.
    for (auto [screen, h] : {Case{{1080, 1920}, 1920}, Case{{540, 1200}, 2400}}) {
        SCOPED_TRACE(h);
        ui->SetScreenSize(screen);
        ui->LayoutAll();
        ExpectRect(canvasObject->GetComponent<RectTransform>()->CanvasRect(), 0, 0, 1080, h);
        ExpectRect(corner->CanvasRect(), 980, h - 100, 100, 100);
        ExpectRect(panel->CanvasRect(), 50, 100, 980, h - 200);
        ExpectRect(child->CanvasRect(), 60, 120, 30, 40);
        ExpectRect(centred->CanvasRect(), 440, h / 2 - 100, 200, 100);
    }
}

TEST_F(Layout, MatchingHeightKeepsTheDesignHeight) {
    scaler->matchWidthOrHeight = 1;
    ui->SetScreenSize({1440, 1920});
    EXPECT_NEAR(canvas->size().x, 1440, 0.01f);
    EXPECT_NEAR(canvas->size().y, 1920, 0.01f);
    ui->SetScreenSize({720, 960});
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(canvas->size().y, 1920, 0.01f);
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    auto* box = Element("Box", canvasObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10});
    Vec3 p = box->transform().localPosition();
    box->transform().SetLocalPosition({p.x + 1080, p.y, 0});  // a screen sliding in from the right
    EXPECT_NEAR(box->anchoredPosition().x, 1090, 0.01f);
    ui->LayoutAll();
    ExpectRect(box->CanvasRect(), 1090, 10, 100, 100);
    box->SetAnchoredPosition({10, 10});
    ExpectRect(box->CanvasRect(), 10, 10, 100, 100);
}

// The layout pass passes over hidden elements: one shown again must be in place at once, and so
// must what is under it, before any pass has run.
TEST_F(Layout, AHiddenElementIsInPlaceTheMomentItIsShownAgain) {
    auto* popup = Element("Popup", canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* corner = Element("Corner", &popup->gameObject(), {1, 1}, {1, 1}, {1, 1}, {100, 100});
    auto* badge = Element("Badge", &corner->gameObject(), {0, 0}, {0, 0}, {0, 0}, {20, 20}, {5, 5});
    ui->SetScreenSize({1080, 1920});
    ui->LayoutAll();
    popup->gameObject().SetActive(false);
    ui->SetScreenSize({540, 1200});  // the canvas grows to 2400 high while the popup is away
    ui->LayoutAll();
    popup->gameObject().SetActive(true);
    ExpectRect(corner->CanvasRect(), 980, 2300, 100, 100);
    ExpectRect(badge->CanvasRect(), 985, 2305, 20, 20);
}

TEST_F(Layout, ScaledAndGroupedElementsHitWhereTheyAre) {
    auto* panel = Box("Panel", canvasObject, {540, 960}, {400, 400});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& events = ui->events();
    EXPECT_TRUE(events.IsPointerOverUi(Screen({540 + 90, 960})));
    EXPECT_FALSE(events.IsPointerOverUi(Screen({540 + 110, 960})));
    // A group that lets hits through makes the panel invisible to the pointer, not to the eye.
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_FALSE(events.IsPointerOverUi(Screen({540, 960})));
}

}  // namespace wf::test
