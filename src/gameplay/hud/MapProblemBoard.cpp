/*
 * Keeps the message in shown_, which doubles as the open flag: Show leaves it filled, Clear
 * empties it and IsShowing tests it.
 */
#include "gameplay/hud/MapProblemBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace wf {

void MapProblemBoard::RegisterType() {
    TypeRegistry::Global()
        .Register<MapProblemBoard>("MapProblemBoard")
        .Field("Panel", &MapProblemBoard::Panel)
        .Field("Message", &MapProblemBoard::Message);
}

void MapProblemBoard::Start() {
    // A Show that came before Start has filled shown_, and its panel must stay open.
    if (shown_.empty())
        if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void MapProblemBoard::Show(const std::vector<std::string>& problems) {
    shown_.clear();
    for (auto& p : problems) shown_ += (shown_.empty() ? "" : "\n\n") + p;
    // An empty list, or one empty string, would otherwise open a board that IsShowing reports as
    // closed.
    if (shown_.empty()) shown_ = "This level cannot be played.";
    if (Text* t = Message.Get()) t->text = shown_;
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void MapProblemBoard::Clear() {
    shown_.clear();
    if (Text* t = Message.Get()) t->text.clear();
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

bool MapProblemBoard::IsShowing() const { return !shown_.empty(); }

}  // namespace wf
