/*
 * Plays the levels unattended by swiping through each sub-level's hint ropes in turn, and counts
 * sub-levels won, lost and undecided. Start leaves the first level in GameService::StartLevel,
 * which start-up reads at its end, so it must be called before then. From there Update steps
 * through loading, playing and finishing; finishing either takes up the next sub-level or has
 * NextLevel load another level. After the last round the exit code is set and the engine is asked
 * to quit.
 */
#include "app/autoplay/HintAutoplay.h"

#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "screens/offers/chest/PopupChest.h"
#include "screens/offers/lastchance/LastChancePopup.h"
#include "screens/offers/parrot/PopupParrotHelp.h"
#include "screens/story/StoryScreen.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "app/GameService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/GameplayHost.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

// Half the length of the swipe laid across a rope's middle link: well past the link's width,
// short of the neighbouring ropes of a usual map.
constexpr float kHalfSwipe = 0.35f;

// "sub-level 1 (Level7s1)" of the sub-level being played.
std::string SubLevelName(const GamePlayManager& driver) {
    const auto& map = driver.CurrentMapData();
    return Str("sub-level ", UserDataService::Instance()->SubLevel(), map ? Str(" (", map->MapName, ")") : std::string());
}

// Counts active children only, since an inactive link is no target for a swipe. With an even count
// it takes the later of the two middle links: 6 links give index 3, the fourth. A rope with no
// active link gives null.
GameObject* MiddleLink(RopeParent& rope) {
    std::vector<GameObject*> links;
    for (GameObject* child : rope.gameObject().ChildObjects())
        if (child->activeSelf()) links.push_back(child);
    return links.empty() ? nullptr : links[links.size() / 2];
}

}  // namespace

HintAutoplay* HintAutoplay::Start(int rounds, int firstLevel) {
    GameObject* go = GameObject::Create("[HintAutoplay]");
    // Every level goes through scene loads, and the counts and the current phase have to survive
    // them.
    DontDestroyOnLoad(go);
    auto* player = go->AddComponent<HintAutoplay>();
    player->rounds_ = rounds;
    player->firstLevel_ = player->level_ = firstLevel;
    GameService::StartLevel = firstLevel;
    return player;
}

int HintAutoplay::ExitCode() { return exitCode_; }

// Runs at the start of every Update, in whatever phase, so an open popup cannot hold up play. The
// Answered check keeps an offer that is still on screen from being closed a second time.
void HintAutoplay::AnswerOffers() {
    GUIManagerBase* gui = GUIManager::Instance();
    if (!gui) return;
    // As soon as one opens (not after its entry), as a quick player would.
    auto open = [](OfferPopup* offer) { return offer && offer->isActiveAndEnabled() && !offer->Answered(); };
    if (auto* chest = gui->GetGUI<PopupChest>(GUIName::GUI_PopupChestHandler); open(chest)) chest->OnClickClose();
    if (auto* parrot = gui->GetGUI<PopupParrotHelp>(GUIName::GUI_PopupParrotHelpHandler); open(parrot))
        parrot->OnClickClose();
    if (auto* last = gui->GetGUI<LastChancePopup>(GUIName::GUI_LastChancePopupHandler); open(last)) last->OnClickClose();
    // A story chapter between sub-levels: on as soon as its continue button shows.
    if (auto* story = gui->GetGUI<StoryScreen>(GUIName::GUI_StoryScreenHandler); story && story->isActiveAndEnabled())
        if (Button* next = story->btnContinue.Get(); next && next->gameObject().activeInHierarchy()) story->OnClickContinue();
}

void HintAutoplay::Update() {
    AnswerOffers();
    GamePlayManager* driver = GamePlayManager::Instance();
    const float now = Time::time();
    const bool playing = driver && (driver->CurState() == GameState::Playing || driver->CurState() == GameState::Tututorial);
    switch (phase_) {
        case Phase::Loading:
            // Build problems are tested before the playing state, so a level that reports them
            // counts as undecided even if it could be played.
            if (driver && driver->InitFinished() && !driver->BuildProblems().empty()) {
                Say(Str("level ", level_, " does not build: ", driver->BuildProblems().front()));
                Verdict(false, false);
            } else if (playing && driver->CurrentLevelControl()) {
                // Zero means not read yet. NextLevel relies on this: if no level has ever begun,
                // the maximum is unknown and the round ends there.
                if (!maxLevel_) maxLevel_ = GameConfigManager::Instance()->LevelConfig.MaxLevel();
                Begin(*driver->CurrentLevelControl());
            } else if (now - phaseSince_ > UndecidedAfter * 3) {
                Say(Str("level ", level_, " never started"));
                Verdict(false, false);
            }
            return;
        case Phase::Playing: {
            LevelManager* referee = referee_.Get();
            // The handle yields null once the referee is destroyed, for example by a scene change,
            // and the sub-level is then counted as undecided.
            if (!driver || !referee) {
                Say(Str("level ", level_, ": the sub-level went away before its verdict"));
                Verdict(false, false);
            } else if (referee->isProcessed) {
                if (!referee->IsWin()) Say(Str("level ", level_, " ", SubLevelName(*driver), ": lost"));
                Verdict(true, referee->IsWin());
            } else {
                CutNextHint(*referee);
                // A negative nextHint_ means the hint list is used up. lastCutAt_ was restarted at
                // that moment, so the limit measures the wait for the referee alone.
                if (nextHint_ < 0 && now - lastCutAt_ > UndecidedAfter) {
                    Say(Str("level ", level_, " ", SubLevelName(*driver), ": no verdict ", UndecidedAfter,
                            " s after the last hint rope"));
                    Verdict(false, false);
                }
            }
            return;
        }
        // A level control other than the judged referee is how the next sub-level is recognised.
        // Otherwise the level is left after ResultPause if it failed, ended or lost its driver,
        // and after UndecidedAfter in any case.
        case Phase::Finishing:
            // A won sub-level that is not the last hands over to the next one.
            if (!levelFailed_ && playing && driver->CurrentLevelControl() &&
                driver->CurrentLevelControl() != referee_.Get()) {
                Begin(*driver->CurrentLevelControl());
            } else if (now - phaseSince_ >= ResultPause &&
                       (levelFailed_ || !driver || driver->IsEndLevel() || now - phaseSince_ > UndecidedAfter)) {
                NextLevel();
            }
            return;
    }
}

void HintAutoplay::Begin(LevelManager& referee) {
    phase_ = Phase::Playing;
    phaseSince_ = Time::time();
    referee_.Reset(&referee);
    nextHint_ = 0;
    calmSince_ = -1;
    lastCutAt_ = Time::time();
}

// Cuts at most one rope per call, and only after nothing has been dropping for HintPause seconds.
// calmSince_ holds the start of that quiet spell, with -1 for none.
void HintAutoplay::CutNextHint(LevelManager& referee) {
    if (nextHint_ < 0) return;
    auto* hints = referee.GetComponent<HintCutRope>();
    const float now = Time::time();
    if (!hints || nextHint_ >= static_cast<int>(hints->listRope.size())) {
        nextHint_ = -1;  // every hint rope is cut: the verdict is up to the referee now
        lastCutAt_ = now;
        return;
    }
    // Anything still falling cancels the quiet spell, so the pause is counted again in full from
    // the moment the list is empty.
    if (!referee.ListObjectDropping.empty()) {
        calmSince_ = -1;
        return;
    }
    if (calmSince_ < 0) {
        calmSince_ = now;
        return;
    }
    if (now - calmSince_ < HintPause) return;
    calmSince_ = -1;
    // The index moves on before the rope is looked at, so a rope that is gone or has no active
    // link is passed over instead of being tried forever.
    RopeParent* rope = hints->listRope[static_cast<size_t>(nextHint_++)].Get();
    lastCutAt_ = now;
    GameObject* link = rope ? MiddleLink(*rope) : nullptr;
    Camera* cam = Camera::main();
    if (!link || !cam) return;
    Vec3 c = link->transform().position();
    Vec3 r = link->transform().right();
    // The swipe runs along the link's own right axis, centred on it. A link at (2, 1) with right
    // (1, 0) is crossed from (1.65, 1) to (2.35, 1).
    Vec3 from = cam->WorldToScreenPoint({c.x - r.x * kHalfSwipe, c.y - r.y * kHalfSwipe, 0});
    Vec3 to = cam->WorldToScreenPoint({c.x + r.x * kHalfSwipe, c.y + r.y * kHalfSwipe, 0});
    ScriptedInput& input = Input::Current()->script();
    input.Restart();
    input.SwipeAt(0.0f, {from.x, from.y}, {to.x, to.y}, 0.05f, 3);
}

// A win counts as won whatever decided says; without one, decided separates lost from undecided.
// Either failure sets levelFailed_, which makes the finishing phase skip the level's remaining
// sub-levels.
void HintAutoplay::Verdict(bool decided, bool won) {
    if (won)
        ++won_;
    else if (decided)
        ++lost_;
    else
        ++undecided_;
    if (!won) levelFailed_ = anyNotWon_ = true;
    phase_ = Phase::Finishing;
    phaseSince_ = Time::time();
}

// Moves on to the next level, or back to firstLevel_ when a round is over. With round_ at 1, two
// rounds, first level 3 and maximum 5, the order is 3, 4, 5, 3, 4, 5, then Finish.
void HintAutoplay::NextLevel() {
    ++levels_;
    if (maxLevel_ == 0 || level_ >= maxLevel_) {
        EndRound();
        if (++round_ > rounds_) {
            Finish();
            return;
        }
        level_ = firstLevel_;
    } else {
        ++level_;
    }
    phase_ = Phase::Loading;
    // Gives the new load its own time limit instead of one already partly used up by the previous
    // level.
    phaseSince_ = Time::time();
    referee_.Reset();
    levelFailed_ = false;
    // As the level map's play button does: the level picked, then the gameplay load.
    GameService::ApplyStartLevel(level_);
    GameplayHost::Current().SetLastLevelSelecetd(level_);
    GameplayHost::Current().PlayGame();
}

void HintAutoplay::EndRound() {
    // Round 1 is kept apart as the baseline; of the later rounds only the largest reading is kept.
    const double mb = ResidentMB();
    if (round_ == 1)
        firstRoundMB_ = mb;
    else if (mb > largestLaterMB_)
        largestLaterMB_ = mb;
    char line[256];
    std::snprintf(line, sizeof line, "round %d of %d: %d levels, %d sub-levels won, %d lost, %d undecided; memory %.1f MB",
                  round_, rounds_, levels_, won_, lost_, undecided_, mb);
    Say(line);
    // The counts start again for each round, but anyNotWon_ is left alone so that the exit code
    // covers the whole run.
    levels_ = won_ = lost_ = undecided_ = 0;
}

void HintAutoplay::Finish() {
    if (rounds_ > 1) {
        char line[160];
        // The growth is relative to round 1: 200 MB then and 210 MB at most later prints +5.0 %. A
        // baseline of 0, meaning no reading, prints +0.0 instead of dividing by zero.
        std::snprintf(line, sizeof line, "memory after round 1 %.1f MB, at most %.1f MB later (%+.1f %%)", firstRoundMB_,
                      largestLaterMB_, firstRoundMB_ > 0 ? (largestLaterMB_ / firstRoundMB_ - 1) * 100 : 0.0);
        Say(line);
    }
    exitCode_ = anyNotWon_ ? 1 : 0;
    if (Engine* engine = Engine::Current()) engine->Quit();
}

void HintAutoplay::Say(const std::string& line) const {
    std::fputs(("autoplay: " + line + "\n").c_str(), stdout);
    // Flushed line by line so that progress shows at once even when the output goes to a pipe or
    // file.
    std::fflush(stdout);
}

// Reads the process's resident memory from Linux's /proc, where the value is in kB: 204800 gives
// 200.0. Returns 0 if the file cannot be opened or has no such entry.
double HintAutoplay::ResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        // Drops the rest of the line so that the next read lands on a key and not on a value.
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace wf
