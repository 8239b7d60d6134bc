/*
 * Drives a slider, a toggle group, a state switcher and an input field, and checks both their
 * state and what their listeners are told. Pointer, text and key events go straight to the event
 * system, with positions given in canvas units and converted by Screen. Listeners append to a
 * vector, so a missing, extra or misplaced notification fails the test just as a wrong value does.
 * The switcher is built from a JSON template and changed by direct calls.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VisualStateSwitcher.h"

namespace wf::test {

using Controls = UiFixture;

TEST_F(Controls, SliderClampsTellsChangesAndFollowsThePointer) {
    // A 1000-wide bar from x 40 to 1040, with a fill that stretches to the value.
    auto* bar = Box("Slider", canvasObject, {540, 400}, {1000, 60});
    auto* fill = Element("Fill", &bar->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect.Reset(fill);
    slider->SetRange(0, 100);
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });

    slider->SetValue(25);
    slider->SetValue(25);   // no change, no event
    slider->SetValue(140);  // clamped
    // Moves the value and the fill but tells no listener, so 10 is absent from the list below.
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ(told, (std::vector<float>{25, 100}));
    // A value of 10 in the range 0 to 100 fills a tenth of the 1000-wide bar.
    EXPECT_NEAR(fill->CanvasRect().width, 100, 0.01f);

    slider->SetWholeNumbers(true);
    told.clear();
    // 333.3 along a 1000-wide bar is 33.33, which whole numbers turn into 33; the move to 750
    // gives 75. Releasing at that same point adds no third event.
    ui->events().Press(Screen({40 + 333.3f, 400}));
    ui->events().MoveTo(Screen({40 + 750, 400}));
    ui->events().Release(Screen({40 + 750, 400}));
    EXPECT_EQ(told, (std::vector<float>{33, 75}));
    EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-5f);
}

TEST_F(Controls, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* groupObject = GameObject::Create("Group", &canvasObject->transform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> told;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x 200, 500 and 800, so a tap at 500 hits toggle 1.
        auto* rt = Box("Toggle" + std::to_string(i), canvasObject, {200.0f + 300 * i, 300}, {200, 200});
        auto* t = rt->gameObject().AddComponent<Toggle>();
        // The first toggle is on before it joins the group, and the listener is added last, so
        // nothing is recorded during set-up.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&told, i](bool on) { told.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    ui->events().Tap(Screen({500, 300}));
    // The toggle that is switched off reports before the one that is switched on.
    EXPECT_EQ(told, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_TRUE(toggles[1]->isOn());
    told.clear();
    ui->events().Tap(Screen({500, 300}));  // the only one on stays on
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(toggles[1]->isOn());

    // With this set, a tap may switch off the last toggle and leave the group with none on.
    group->allowSwitchOff = true;
    ui->events().Tap(Screen({500, 300}));
    EXPECT_EQ(told, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, SwitcherShowsOneStateAtATime) {
    // The three states show the accepted forms: a single child name, a list of names, and an
    // object that also carries a colour. The target image "." is the Image on the board itself.
    constexpr const char* kSwitch = R"({
      "name": "Board",
      "components": [ { "type": "RectTransform" },
                      { "type": "VisualStateSwitcher", "state": 0,
                        "states": [ "Normal", ["Hard", "Skull"], { "objects": ["Skull"], "color": [1, 0, 0, 1] } ],
                        "targetImage": "." },
                      { "type": "Image" } ],
      "children": [ { "name": "Normal" }, { "name": "Hard" }, { "name": "Skull" } ] })";
    GameObject* board = engine->templates().InstantiateTree(nlohmann::json::parse(kSwitch), "switch test",
                                                            &canvasObject->transform());
    ASSERT_NE(board, nullptr);
    auto* sw = board->GetComponent<VisualStateSwitcher>();
    // Joins the names of the active children in a fixed order, so one string comparison also
    // catches a child that should be hidden.
    auto shown = [&] {
        std::string s;
        for (const char* n : {"Normal", "Hard", "Skull"})
            if (board->transform().Find(n)->gameObject().activeSelf()) s += n;
        return s;
    };
    // The state given in the template is already applied once the tree is built.
    EXPECT_EQ(sw->state(), 0);
    EXPECT_EQ(shown(), "Normal");
    sw->SetState(1);
    EXPECT_EQ(shown(), "HardSkull");
    sw->SetState(2);
    EXPECT_EQ(shown(), "Skull");
    EXPECT_EQ(board->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));

    // The same state again changes nothing unless forced (something else showed Hard meanwhile).
    board->transform().Find("Hard")->gameObject().SetActive(true);
    sw->SetState(2);
    EXPECT_EQ(shown(), "HardSkull");
    sw->SetState(2, true);
    EXPECT_EQ(shown(), "Skull");

    // Only states 0 to 2 exist. A higher index is logged and the current state stays.
    sw->SetState(7);
    EXPECT_EQ(sw->state(), 2);
    EXPECT_TRUE(Logged("no state 7"));
}

TEST_F(Controls, InputFieldTakesFilteredTypingAndEndsTheEdit) {
    auto* rt = Box("Field", canvasObject, {540, 1500}, {600, 100});
    auto* label = Element("Text", &rt->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}, false);
    auto* field = rt->gameObject().AddComponent<InputField>();
    // The field shows its text through this label, so both are compared after typing.
    field->textComponent.Reset(label->gameObject().AddComponent<Text>());
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    auto& events = ui->events();
    events.SubmitText("12");  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    events.Tap(Screen({540, 1500}));
    ASSERT_TRUE(field->isFocused());
    // The letter is dropped, leaving "-42". Of "7789" only the first 7 fits the limit of four, and
    // the minus sign counts as one of them.
    events.SubmitText("-4a2");
    events.SubmitText("7789");
    EXPECT_EQ(field->text(), "-427");
    // Backspace gives "-42", Left puts the caret between 4 and 2, and typing 0 there gives "-402".
    events.SubmitKey(UiKey::Backspace);
    events.SubmitKey(UiKey::Left);
    events.SubmitText("0");
    EXPECT_EQ(field->text(), "-402");
    EXPECT_EQ(label->GetComponent<Text>()->text, "-402");
    events.SubmitKey(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-402"}));

    // Escape puts back the text the edit began with; a tap elsewhere ends the edit too.
    events.Tap(Screen({540, 1500}));
    events.SubmitText("9");
    events.SubmitKey(UiKey::Escape);
    EXPECT_EQ(field->text(), "-402");
    events.Tap(Screen({540, 1500}));
    events.Tap(Screen({540, 200}));
    // Return, Escape and the tap outside the field each ended one edit, and each told the listener
    // once.
    EXPECT_EQ(ended, (std::vector<std::string>{"-402", "-402", "-402"}));
}

}  // namespace wf::test
