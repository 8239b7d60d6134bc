#include "gameplay/driver/ScreenStandIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIName.h"
#include "framework/screen/GUITypes.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/ResultScreenData.h"
#include "gameplay/driver/StoryScreenData.h"

namespace wf {

void ScreenStandIn::RegisterType() {
    TypeRegistry::Global()
        .Register<ScreenStandIn>("ScreenStandIn")
        .Field("Panel", &ScreenStandIn::Panel)
        .Field("Title", &ScreenStandIn::Title)
        .Field("ButtonA", &ScreenStandIn::ButtonA)
        .Field("ButtonB", &ScreenStandIn::ButtonB)
        .Field("LabelA", &ScreenStandIn::LabelA)
        .Field("LabelB", &ScreenStandIn::LabelB);
}

void ScreenStandIn::Start() {
    if (wired_) return;
    wired_ = true;
    if (Button* a = ButtonA.Get()) a->onClick.AddListener([this] { PressA(); });
    if (Button* b = ButtonB.Get()) b->onClick.AddListener([this] { PressB(); });
    if (GameObject* panel = Panel.Get(); panel && showing_ < 0) panel->SetActive(false);
}

void ScreenStandIn::Show(int screen, std::vector<std::any> parameter) {
    Log::Info(Str("Screen ", screen, " requested (no screen yet; the stand-in takes it)"));
    requests.push_back({screen, parameter});
    auto driver = [] { return GamePlayManager::Instance(); };
    switch (screen) {
        case GUIName::GUI_ResultScreenHandler: {
            const auto* data = FirstParameter<ResultScreenData>(parameter);
            auto next = data ? data->NextEvent : std::function<void()>{};
            auto retry = data ? data->RetryEvent : std::function<void()>{};
            Open(screen, data && data->IsWin ? "LEVEL COMPLETE" : "LEVEL FAILED", "NEXT", next, "RETRY", retry);
            break;
        }
        case GUIName::GUI_OutOfTimePopupHandler:
            Open(screen, "OUT OF TIME", "+180 S",
                 [driver] {
                     if (auto* d = driver()) d->SetAddMoreTime(180);
                 },
                 "RETRY",
                 [driver] {
                     if (auto* d = driver()) d->PlayGame();
                 });
            break;
        case GUIName::GUI_PausePopupHandler:
            Open(screen, "PAUSED", "RESUME",
                 [driver] {
                     if (auto* d = driver()) d->SetResumeGame();
                 },
                 "RESTART",
                 [driver] {
                     if (auto* d = driver()) d->PlayGame();
                 });
            break;
        case GUIName::GUI_StoryScreenHandler: {
            const auto* data = FirstParameter<StoryScreenData>(parameter);
            Open(screen, "STORY", "CONTINUE", data ? data->ContinueAction : std::function<void()>{}, "", nullptr);
            break;
        }
        default:
            if (std::find(shown_.begin(), shown_.end(), screen) == shown_.end()) shown_.push_back(screen);
            break;
    }
}

void ScreenStandIn::Open(int screen, const std::string& title, const std::string& a, std::function<void()> onA,
                         const std::string& b, std::function<void()> onB) {
    showing_ = screen;
    onA_ = std::move(onA);
    onB_ = std::move(onB);
    if (Text* t = Title.Get()) t->text = title;
    if (Text* t = LabelA.Get()) t->text = a;
    if (Text* t = LabelB.Get()) t->text = b;
    if (Button* button = ButtonB.Get()) button->gameObject().SetActive(!b.empty());
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void ScreenStandIn::Close() {
    showing_ = -1;
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void ScreenStandIn::Hide(int screen) {
    std::erase(shown_, screen);
    if (showing_ == screen) Close();
}

bool ScreenStandIn::IsShowed(int screen) const {
    return showing_ == screen || std::find(shown_.begin(), shown_.end(), screen) != shown_.end();
}

void ScreenStandIn::PressA() {
    if (showing_ < 0) return;
    // Closed first: the answer may reload the scene, or open the next screen.
    auto action = std::move(onA_);
    Close();
    if (action) action();
}

void ScreenStandIn::PressB() {
    if (showing_ < 0) return;
    auto action = std::move(onB_);
    Close();
    if (action) action();
}

int ScreenStandIn::CountOf(int screen) const {
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [screen](const Request& r) { return r.screen == screen; }));
}

}  // namespace wf
