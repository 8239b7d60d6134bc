/*
 * Scrolls a list of 200 rows built from a JSON template and checks that a handful of row objects
 * serve every index. The list asks the fixture's callback for a row; the callback takes one from
 * the view, writes its number into the label and counts the request. Tests move the list by finger
 * drags through Input or by direct calls, and then compare the index, label and position of the
 * shown rows. Input changes are followed by an engine step, which carries them to the list.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"

namespace wf::test {

// A 1000-pixel viewport at the bottom of the canvas with 200-pixel rows copied from a hidden row.
constexpr const char* kList = R"({
  "name": "List",
  "components": [
    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "sizeDelta": [1080, 1000], "anchoredPosition": [0, 100] },
    { "type": "Image" },
    { "type": "RectMask2D" },
    { "type": "LoopListView", "content": "Content", "itemTemplates": [ { "name": "item", "object": "RowSource" } ] } ],
  "children": [
    { "name": "Content", "components": [ { "type": "RectTransform" } ] },
    { "name": "RowSource", "active": false,
      "components": [ { "type": "RectTransform", "sizeDelta": [1080, 200] }, { "type": "Image" } ],
      "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
                    { "name": "Dot", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                                     { "type": "Button" } ] } ] } ]
})";

class ScrollList : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* g = engine->templates().InstantiateTree(nlohmann::json::parse(kList), "list test",
                                                            &canvasObject->transform());
        // A fatal failure in SetUp also keeps the test body from running, so the tests can use the
        // list without a null check.
        ASSERT_NE(g, nullptr);
        list = g->GetComponent<LoopListView>();
        list->InitListView(200, [this](LoopListView& view, int index) -> LoopListViewItem* {
            if (index < 0 || index >= 200) return nullptr;
            LoopListViewItem* row = view.NewListViewItem("item");
            // A reused row still carries the label of its former index, so the text is written on
            // each request.
            row->GetComponentInChildren<Text>()->text = std::to_string(index + 1);
            ++provided;
            return row;
        });
        input = Input::Current();
    }
    // Every row in view shows its own index, and nothing else is shown.
    void ExpectRowsMatchTheirIndices() {
        int shown = 0;
        // Asks for all 200 indices, not just those expected in view; the count at the end then
        // catches a shown row that no index leads to.
        for (int i = 0; i < 200; ++i)
            if (LoopListViewItem* row = list->GetShownItemByItemIndex(i)) {
                ++shown;
                EXPECT_EQ(row->ItemIndex, i);
                EXPECT_TRUE(row->gameObject().activeInHierarchy());
                EXPECT_EQ(row->GetComponentInChildren<Text>()->text, std::to_string(i + 1));
                // Row i's top sits i rows below the viewport's top, less the scroll.
                float top = 1100 - static_cast<float>(i) * 200 + list->scrollPosition();
                // The viewport's top is at 100 + 1000 = 1100. Scrolled by 400, row 2 has its top
                // at 1100 - 400 + 400, exactly on that edge.
                EXPECT_NEAR(row->GetComponent<RectTransform>()->CanvasRect().yMax(), top, 0.01f) << i;
            }
        EXPECT_EQ(shown, list->ShownItemCount());
    }
    // Drags the finger from y to y + dy (screen pixels) over frames.
    void Drag(float fromY, float dy, int frames) {
        Vec2 p = Screen({540, 600});
        // The start height is already in screen pixels, so only x is taken from the conversion.
        p.y = fromY;
        input->OnPointerDown(p);
        engine->Step();
        // Counting from 1 makes the last move land on the full distance, so the release adds no
        // movement of its own.
        for (int i = 1; i <= frames; ++i) {
            input->OnPointerMove({p.x, fromY + dy * static_cast<float>(i) / static_cast<float>(frames)});
            engine->Step();
        }
        input->OnPointerUp({p.x, fromY + dy});
        engine->Step();
    }

    LoopListView* list = nullptr;
    Input* input = nullptr;
    // Counts rows handed out, not objects made; it grows with each reuse.
    int provided = 0;
};

TEST_F(ScrollList, ScrollingTwoHundredRowsReusesAHandfulOfObjects) {
    ExpectRowsMatchTheirIndices();
    // Five rows of 200 fill the 1000-high viewport, and the list holds one more.
    EXPECT_EQ(list->ShownItemCount(), 6);
    std::set<int> seen;
    // The content is 40000 high, so there are 39000 to scroll, under 488 per drag. The bound ends
    // the test if the list stops moving; normally the break below does.
    for (int step = 0; step < 80; ++step) {
        Drag(1500, -700, 7);  // finger up: later rows come in
        ExpectRowsMatchTheirIndices();
        for (int i = 0; i < 200; ++i)
            if (list->GetShownItemByItemIndex(i)) seen.insert(i);
        if (list->scrollPosition() >= list->maxScrollPosition()) break;
    }
    EXPECT_NEAR(list->scrollPosition(), list->maxScrollPosition(), 0.01f);
    EXPECT_TRUE(seen.count(199));
    // Many requests against at most eight created objects is the proof of reuse.
    EXPECT_GT(provided, 150);
    EXPECT_LE(list->createdItemCount(), 8);
}

TEST_F(ScrollList, MovesARowToTheStartAndRefreshesInPlace) {
    list->MovePanelToItemIndex(120);
    // 120 * 200 = 24000 is below the largest scroll of 39000, so row 120 can really sit at the
    // top, with row 119 just out of view.
    EXPECT_NEAR(list->scrollPosition(), 120 * 200, 0.01f);
    ASSERT_NE(list->GetShownItemByItemIndex(120), nullptr);
    EXPECT_EQ(list->GetShownItemByItemIndex(119), nullptr);
    ExpectRowsMatchTheirIndices();
    int before = list->createdItemCount();
    list->RefreshAllShownItem();
    ExpectRowsMatchTheirIndices();
    // Refreshing fills the shown rows again without making new objects.
    EXPECT_EQ(list->createdItemCount(), before);
    // Past the end it stops with the last row at the bottom.
    list->MovePanelToItemIndex(199);
    // Row 199 at the top would need a scroll of 39800, past the limit of 39000.
    EXPECT_NEAR(list->scrollPosition(), list->maxScrollPosition(), 0.01f);
    // Three rows are 600 high and fit the viewport, so the old scroll position has to fall back to
    // zero.
    list->SetListItemCount(3);
    EXPECT_EQ(list->ShownItemCount(), 3);
    EXPECT_EQ(list->scrollPosition(), 0);
    ExpectRowsMatchTheirIndices();
}

TEST_F(ScrollList, AFlickCoastsAndSlowsDown) {
    Drag(1500, -600, 4);
    // Taken after the finger is up, so further movement can only come from the remaining velocity.
    float released = list->scrollPosition();
    EXPECT_GT(list->velocity(), 0);
    RunSeconds(0.2f);
    EXPECT_GT(list->scrollPosition(), released);
    RunSeconds(5);
    // The speed must reach exactly zero, not just become small, for the list to come to rest.
    EXPECT_EQ(list->velocity(), 0);
    ExpectRowsMatchTheirIndices();
}

TEST_F(ScrollList, DraggingOverARowButtonScrollsWithoutClicking) {
    int clicks = 0;
    // Listeners go only on the row objects now in view, and stay with the object, not with its
    // index.
    for (int i = 0; i < 200; ++i)
        if (auto* row = list->GetShownItemByItemIndex(i))
            row->GetComponentInChildren<Button>()->onClick.AddListener([&] { ++clicks; });
    // The row's dot sits in the middle of each row; row 2 is centred at canvas y 1100 - 500.
    Vec2 dot = Screen({540, 600});
    input->OnPointerDown(dot);
    engine->Step();
    input->OnPointerUp(dot);
    engine->Step();
    EXPECT_EQ(clicks, 1);
    // Starts on the same dot that was just clicked; once the drag scrolls the list, the release
    // must not count as a click.
    Drag(dot.y, -150, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(list->scrollPosition(), 100);
}

}  // namespace wf::test
