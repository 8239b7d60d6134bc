/*
 * Logs and records each requested screen, then sends it down one of three paths. Screens that need
 * a choice go to Open, which stores two callbacks that PressA and PressB run after closing the
 * panel. The parrot and chest offers go to AnswerAsClosed, which pauses play and answers a frame
 * later. The rest are only kept in shown_ until Hide removes them. A screen thus counts as showing
 * through showing_, which holds one panel at a time, or through shown_, and IsShowed looks at
 * both.
 */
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
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/referee/LevelManager.h"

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
    // Show may have opened the panel before Start ran; hiding it then would take away a panel that
    // waits for an answer.
    if (GameObject* panel = Panel.Get(); panel && showing_ < 0) panel->SetActive(false);
}

void ScreenStandIn::Show(int screen, std::vector<std::any> parameter) {
    Log::Info(Str("Screen ", screen, " requested (no screen yet; the stand-in takes it)"));
    requests.push_back({screen, parameter});
    // Looked up at the press instead of being kept, as the driver that was there when the panel
    // opened may be gone by then.
    auto driver = [] { return GamePlayManager::Instance(); };
    switch (screen) {
        case GUIName::GUI_ResultScreenHandler: {
            const auto* data = FirstParameter<ResultScreenData>(parameter);
            // Copied out of the record, because the buttons act after this call and its parameters
            // are gone. With no record the title is LEVEL FAILED and the buttons only close the
            // panel.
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
            // The empty second label makes Open hide button B, which has no callback here.
            Open(screen, "STORY", "CONTINUE", data ? data->ContinueAction : std::function<void()>{}, "", nullptr);
            break;
        }
        case GUIName::GUI_PopupParrotHelpHandler: {
            const auto* data = FirstParameter<ParrotHelpData>(parameter);
            auto decline = data ? data->OnclickNotUseParrot : std::function<void()>{};
            AnswerAsClosed(screen, [driver, decline] {
                if (auto* d = driver())
                    if (LevelManager* referee = d->CurrentLEvelControl()) referee->isUseParrotHelp = false;
                // The caught cat is given up; the rules then decide the sub-level.
                if (decline) decline();
                // Ends the pause that AnswerAsClosed began, after the decline has run.
                if (auto* d = driver()) d->SetResumeGame();
            });
            break;
        }
        case GUIName::GUI_PopupChestHandler:
            AnswerAsClosed(screen, [driver] {
                if (UserDataService* users = UserDataService::Instance()) AddChestBooster(users->buffInChestOpened, 1);
                if (auto* d = driver()) d->SetResumeGame();
            });
            break;
        default:
            // Kept once however often the screen is asked for, while requests holds every call.
            if (std::find(shown_.begin(), shown_.end(), screen) == shown_.end()) shown_.push_back(screen);
            break;
    }
}

void ScreenStandIn::AnswerAsClosed(int screen, std::function<void()> close) {
    if (auto* d = GamePlayManager::Instance()) d->SetPauseGame();
    // The entry marks the answer as still due. If the screen is asked for twice in one frame it
    // keeps one entry, so the first coroutine to resume removes it and the second ends without
    // answering.
    if (std::find(shown_.begin(), shown_.end(), screen) == shown_.end()) shown_.push_back(screen);
    // Not at once: the offer opens in the middle of a meeting of two pieces, and its answer starts
    // the caught cat's next moves, which must find that meeting over.
    StartCoroutine(CloseNextFrame(screen, std::move(close)));
}

// Takes close by value, since the coroutine's frame has to keep it after the caller has returned.
Routine ScreenStandIn::CloseNextFrame(int screen, std::function<void()> close) {
    co_await NextFrame{};
    // The entry is gone when Hide came in between, and the offer is then no longer there to
    // answer.
    if (std::find(shown_.begin(), shown_.end(), screen) == shown_.end()) co_return;
    std::erase(shown_, screen);
    if (close) close();
}

void ScreenStandIn::AddChestBooster(const std::string& buffType, int quantity) {
    UserDataService* users = UserDataService::Instance();
    if (!users) return;
    Skill kind = Skill::NONE;
    // Tested in a fixed order, not by place in the text: "hint_cage" gives a cage. The match is
    // case-sensitive, and a text with none of the three words adds nothing but still reaches Save.
    if (buffType.find("cage") != std::string::npos)
        kind = Skill::CAGE;
    else if (buffType.find("hint") != std::string::npos)
        kind = Skill::HINT;
    else if (buffType.find("bob") != std::string::npos)
        kind = Skill::BOB;
    if (kind != Skill::NONE) {
        users->AddSkill(kind, quantity);
        if (SkillManager* bar = SkillManager::Current())
            for (auto& button : bar->ListSKill)
                if (SkillController* b = button.Get(); b && b->MySkill == kind) b->RefreshData();
    }
    users->Save(true);
}

void ScreenStandIn::Open(int screen, const std::string& title, const std::string& a, std::function<void()> onA,
                         const std::string& b, std::function<void()> onB) {
    // A panel that is already open is replaced, and its two callbacks are dropped without being
    // run.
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
    // Leaves onA_ and onB_ as they are; the test of showing_ in PressA and PressB keeps a leftover
    // callback from running, and the next Open overwrites both.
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
    // Moved to a local because the action may call Show, and Open would then replace onB_ while it
    // is still running.
    auto action = std::move(onB_);
    Close();
    if (action) action();
}

int ScreenStandIn::CountOf(int screen) const {
    // Works on the recorded requests, so a screen that was hidden or answered long ago still
    // counts.
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [screen](const Request& r) { return r.screen == screen; }));
}

}  // namespace wf
