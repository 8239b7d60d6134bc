/*
 * Connects the cheat buttons to actions that change the player record and save it at once. Awake
 * does the wiring; a press on a coin or booster button then reads its input field through
 * ReadField, and an unreadable field stops the action before the service is touched. Visibility
 * has two separate switches: the toggle works on groupUI, the hide button on the panel and debug
 * groups.
 */
#include "gameplay/hud/UICheatCreative.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/core/MessageBus.h"
#include "player/UserDataService.h"

namespace wf {

void UICheatCreative::RegisterType() {
    TypeRegistry::Global()
        .Register<UICheatCreative>("UICheatCreative")
        .Field("btnHide", &UICheatCreative::btnHide)
        .Field("btnCoin", &UICheatCreative::btnCoin)
        .Field("btnHint", &UICheatCreative::btnHint)
        .Field("btnCage", &UICheatCreative::btnCage)
        .Field("btnBOB", &UICheatCreative::btnBOB)
        .Field("toggleHideUI", &UICheatCreative::toggleHideUI)
        .Field("groupUI", &UICheatCreative::groupUI)
        .Field("panel", &UICheatCreative::panel)
        .Field("debug", &UICheatCreative::debug)
        .Field("inputFieldCoin", &UICheatCreative::inputFieldCoin)
        .Field("inputFieldHint", &UICheatCreative::inputFieldHint)
        .Field("inputFieldCage", &UICheatCreative::inputFieldCage)
        .Field("inputFieldBOB", &UICheatCreative::inputFieldBOB);
}

void UICheatCreative::Awake() {
    isHideCheat = false;
    Handle<UICheatCreative> self(this);
    if (Toggle* t = toggleHideUI.Get()) {
        // The toggle is set between dropping the old listeners and adding the new one, so this
        // first setting does not run OnHideUI.
        t->onValueChanged.RemoveAllListeners();
        t->SetIsOn(true);
        t->onValueChanged.AddListener([self](bool isOn) {
            if (self) self->OnHideUI(isOn);
        });
    }
    for (auto* f : {&inputFieldCoin, &inputFieldHint, &inputFieldCage, &inputFieldBOB})
        if (InputField* field = f->Get()) field->SetTextWithoutNotify("10");
    // Each listener holds a handle and tests it at the press, so a button that outlives this
    // component does nothing.
    auto wire = [self](const Handle<Button>& b, void (UICheatCreative::*action)()) {
        if (Button* button = b.Get())
            button->onClick.AddListener([self, action] {
                if (UICheatCreative* c = self.Get()) (c->*action)();
            });
    };
    wire(btnHide, &UICheatCreative::OnClickHideCheat);
    wire(btnCoin, &UICheatCreative::OnClickAddCoin);
    wire(btnHint, &UICheatCreative::OnClickAddHint);
    wire(btnCage, &UICheatCreative::OnClickAddCage);
    wire(btnBOB, &UICheatCreative::OnClickAddBOB);
}

void UICheatCreative::OnHideUI(bool isOn) {
    if (GameObject* g = groupUI.Get()) g->SetActive(isOn);
}

void UICheatCreative::OnClickHideCheat() {
    // isHideCheat still holds the state before the press: on the first press it is false, so both
    // groups go off, then it flips to true and the next press brings them back.
    if (GameObject* g = panel.Get()) g->SetActive(isHideCheat);
    if (GameObject* g = debug.Get()) g->SetActive(isHideCheat);
    // Only the alpha goes to 0; the button's object stays active, since the next press on it has
    // to unfold the groups.
    if (Button* b = btnHide.Get())
        if (Graphic* g = b->gameObject().GetComponent<Graphic>()) g->color.a = isHideCheat ? 1.0f : 0.0f;
    isHideCheat = !isHideCheat;
}

bool UICheatCreative::ReadField(const Handle<InputField>& field, int& out) {
    InputField* f = field.Get();
    if (!f) return false;
    const std::string& text = f->text();
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the first character it cannot use, so "12a" stops at the a and is
    // refused. Empty text needs its own test, as end then stands on the terminator and the value
    // would pass as 0. A minus sign is accepted: "-5" reads as -5.
    if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        f->SetTextWithoutNotify("Invalid input");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

void UICheatCreative::OnClickAddCoin() {
    int coins = 0;
    if (!ReadField(inputFieldCoin, coins)) return;
    UserDataService& users = *UserDataService::Instance();
    users.PlusCoin(coins);
    users.Save(true);
    // Sent last, so a listener that reads the balance finds the new one.
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
}

void UICheatCreative::AddBoosters(const Handle<InputField>& field, Skill skill) {
    int count = 0;
    if (!ReadField(field, count)) return;
    UserDataService& users = *UserDataService::Instance();
    users.AddSkill(skill, count);
    users.Save(true);
}

void UICheatCreative::OnClickAddHint() { AddBoosters(inputFieldHint, Skill::HINT); }
void UICheatCreative::OnClickAddBOB() { AddBoosters(inputFieldBOB, Skill::BOB); }
void UICheatCreative::OnClickAddCage() { AddBoosters(inputFieldCage, Skill::CAGE); }

}  // namespace wf
