/*
 * Builds a cheat panel by hand and checks that a whole number in a field is added to the user's
 * coins or hints, while other text is refused.
 */
#include "gameplay/hud/UICheatCreative.h"

#include "../driver/DriverFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace wf {
namespace {

using test::DriverTest;

TEST_F(DriverTest, TheCheatPanelAddsWhatItsFieldsSayAndRefusesTheRest) {
    GameObject* go = GameObject::Create("Cheat");
    auto field = [&](const char* name) {
        GameObject* f = GameObject::Create(name, &go->transform());
        f->AddComponent<RectTransform>();
        return f->AddComponent<InputField>();
    };
    InputField* coin = field("Coin");
    InputField* hint = field("Hint");
    auto* cheat = go->AddComponent<UICheatCreative>();
    cheat->inputFieldCoin.Reset(coin);
    cheat->inputFieldHint.Reset(hint);
    cheat->Awake();  // the fields get their starting "10"
    EXPECT_EQ(coin->text(), "10");

    const int coins = users->CurrentCoin();
    coin->SetText("25");
    cheat->OnClickAddCoin();
    EXPECT_EQ(users->CurrentCoin(), coins + 25);
    // These cover empty text, digits with a letter after them, no digits and a fraction. A parser
    // that took the 12 from "12a" would change the coin total checked after the loop.
    for (const char* bad : {"", "12a", "x", "3.5"}) {
        coin->SetText(bad);
        cheat->OnClickAddCoin();
        EXPECT_EQ(coin->text(), "Invalid input") << bad;
    }
    EXPECT_EQ(users->CurrentCoin(), coins + 25);

    // The hint field was never edited, so it still holds the "10" from Awake.
    cheat->OnClickAddHint();
    EXPECT_EQ(users->CountSkillValid(Skill::HINT), 10);
}

}  // namespace
}  // namespace wf
