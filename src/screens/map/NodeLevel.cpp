/*
 * Shows a level on one of five dot objects and lets a tap preview it on the map's play buttons.
 * Init chooses the dot from a placement number and its look from how the level compares with the
 * current one. OnClickPlay lends the node's level to UserDataService just long enough for
 * MainMenu::CheckLevel to read it.
 */
#include "screens/map/NodeLevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "player/UserDataService.h"
#include "screens/map/MainMenu.h"

namespace wf {

void NodeLevel::RegisterType() {
    TypeRegistry::Global()
        .Register<NodeLevel>("NodeLevel")
        .Field("Position", &NodeLevel::Position)
        .Field("Level", &NodeLevel::Level)
        .Field("Mid_Bot", &NodeLevel::Mid_Bot)
        .Field("Mid_Top", &NodeLevel::Mid_Top)
        .Field("Left", &NodeLevel::Left)
        .Field("Right", &NodeLevel::Right)
        .Field("First", &NodeLevel::First)
        .Field("myMainMenu", &NodeLevel::myMainMenu);
}

void NodeLevel::Init(int curLevel, int myLevel, int nodePosition) {
    for (auto* h : {&Mid_Bot, &Mid_Top, &Left, &Right, &First})
        if (GameObject* g = h->Get()) g->SetActive(false);
    if (Text* t = Level.Get()) t->text = std::to_string(myLevel);
    // Remembered for OnClickPlay, which previews this level.
    curlevel_Node = myLevel;
    switch (nodePosition) {
        case 1: Position = NodePosition::LEFT; break;
        case 2: Position = NodePosition::MID_TOP; break;
        case 3: Position = NodePosition::RIGHT; break;
        case 0:
        case 4: Position = NodePosition::FIRST; break;
        default: break;  // keeps the placement set before
    }
    GameObject* shown = nullptr;
    switch (Position) {
        case NodePosition::MID_TOP: shown = Mid_Top.Get(); break;
        case NodePosition::LEFT: shown = Left.Get(); break;
        case NodePosition::RIGHT: shown = Right.Get(); break;
        case NodePosition::FIRST: shown = First.Get(); break;
        case NodePosition::MID_BOT: shown = Mid_Bot.Get(); break;
        default: break;
    }
    // NONE, the starting placement, has no dot, so a node whose placement was never set stays
    // hidden.
    if (!shown) return;
    shown->SetActive(true);
    // The dot's looks are numbered as a row's: done 0, active 1, not reached 2.
    const int look = myLevel < curLevel ? 0 : myLevel == curLevel ? 1 : 2;
    if (auto* s = shown->GetComponent<VisualStateSwitcher>()) s->SetState(look, true);
}

void NodeLevel::GetNodeState(int state) {
    static constexpr NodePosition table[] = {NodePosition::FIRST, NodePosition::LEFT, NodePosition::MID_TOP,
                                             NodePosition::RIGHT, NodePosition::FIRST};
    // This changes no dot by itself. The placement shows at the next Init whose number is outside
    // 0 to 4, as those numbers overwrite it.
    if (state >= 0 && state <= 4) Position = table[state];
}

void NodeLevel::OnClickPlay() {
    UserDataService& users = *UserDataService::Instance();
    curlevel_save = users.CurrentLevel();
    // CheckLevel reads the player's level, hence the swap: with the player at 12 and the node at
    // 5, the buttons say Level 5 and then 12 is put back, even when no menu is set.
    users.SetCurrentLevel(curlevel_Node);
    if (MainMenu* menu = myMainMenu.Get()) menu->CheckLevel();
    users.SetCurrentLevel(curlevel_save);
}

}  // namespace wf
