/*
 * Plays one diagram without a screen and writes a timeline of what happens. Run starts a
 * HeadlessPlay, then loops frame by frame: actions of the script that are due go in first, one
 * Step moves the game on, and the state after it is compared with what was noted before, so that
 * changes are written down. The loop ends when the PlayLink holds a verdict or the time limit is
 * reached. The notes run parallel to the play's rope and piece lists, so they have to be taken
 * again when the hint booster has the sub-level rebuilt.
 */
#include "tools/play/PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/screen/GUIName.h"
#include "level/builder/PuzzleController.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/MyInputManager.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "tools/command/HeadlessPlay.h"
#include "tools/play/PlayLink.h"

namespace wf {
namespace {

std::string Stamp(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7.2f s  ", static_cast<double>(t));
    return buf;
}

std::string Point(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

const char* BoosterName(Skill skill) {
    switch (skill) {
        case Skill::CAGE: return "cage";
        case Skill::HINT: return "hint";
        case Skill::BOB: return "bob";
        default: return "none";
    }
}

// Hint mode is the record service's run-time flag, shared by the process: a play starts and ends
// without it.
struct HintModeOff {
    HintModeOff() { Set(); }
    ~HintModeOff() { Set(); }
    static void Set() {
        if (UserDataService* rec = PuzzleServices::Record()) rec->isShowHint = false;
    }
};

}  // namespace

const char* PlaySession::Name(PlayVerdict verdict) {
    switch (verdict) {
        case PlayVerdict::Won: return "won";
        case PlayVerdict::Lost: return "lost";
        case PlayVerdict::None: return "none";
        case PlayVerdict::ContentError: return "content error";
    }
    return "none";
}

PlayVerdict PlaySession::Run(const std::filesystem::path& diagram, std::ostream& out) {
    // Declared before play, so it is destroyed after it: the flag is cleared last, on the early
    // returns as well.
    HintModeOff hintModeOff;
    HeadlessPlay play(script_.seed);
    if (!play.Start(diagram)) {
        error_ = play.error();
        return PlayVerdict::ContentError;
    }
    // The ids are checked before the first frame and the first line of output, so a wrong one ends
    // the run at once and not at its cut's time.
    for (const PlayScript::Cut& cut : script_.cuts)
        if (!play.Rope(cut.ropeId)) {
            error_ = Str(diagram.string(), ": no rope has the id \"", cut.ropeId, "\"");
            return PlayVerdict::ContentError;
        }
    LevelManager* referee = &play.referee();
    PlayLink& link = play.link();
    const auto& ropeOrder = play.ropes();  // as the diagram lists them: the timeline's order
    std::vector<Handle<RopeParent>> hints;
    if (script_.hint) hints = play.HintRopes();

    auto name = [&](const MyObjectBehaviour* piece) { return play.PieceName(piece); };
    out << "play " << diagram.string() << ": " << ropeOrder.size() << " ropes, " << referee->ListAllObject.size()
        << " pieces, " << referee->ListObjectGoal.size() << " goals";
    if (script_.hint) {
        out << "; hint order:";
        if (hints.empty()) out << " none";
        for (auto& h : hints)
            if (RopeParent* r = h.Get()) {
                std::string id = play.RopeId(r);
                out << " " << (id.empty() ? r->gameObject().name() : id);
            }
    }
    out << "\n";

    auto now = [&] { return play.Now(); };
    // Only the swipe is written here. Whether the rope was really cut is found after the step from
    // its IsCuted flag, since a swipe across the wrong rope in hint mode cuts nothing.
    auto swipeAcross = [&](RopeParent& rope, const std::string& id) {
        std::optional<Vec2> at = play.SwipeAcross(rope);
        if (!at) {
            out << Stamp(now()) << "swipe across " << id << ": nothing of it is left\n";
            return;
        }
        out << Stamp(now()) << "swipe across " << id << " at " << Point(*at) << "\n";
    };

    // The boosters' side of the gameplay scene: Bob's template and the cage's tap.
    if (!script_.boosters.empty()) {
        GameObject::Create("SkillManager")->AddComponent<SkillManager>()->BOBPrefab = {"Prefabs/Bob"};
        GameObject::Create("MyInputManager")->AddComponent<MyInputManager>()->Init();
    }
    // Makes the callback that reports how a booster ended. It is stamped with the time it is
    // called at, which may be later than the booster's start, and it holds references to out and
    // play, so it must not be called after Run has returned.
    auto boosterDone = [&](Skill skill) {
        return [&out, &play, skill](bool played) {
            out << Stamp(play.Now()) << "booster " << BoosterName(skill)
                << (played ? " played" : skill == Skill::CAGE ? " failed: nothing to cage" : " failed") << "\n";
        };
    };
    auto playBooster = [&](const PlayScript::Booster& b, float t) {
        out << Stamp(t) << "booster " << BoosterName(b.skill);
        switch (b.skill) {
            case Skill::CAGE:
                out << ", tap at " << Point(b.tap) << "\n";
                referee->Skill_CAGE(boosterDone(Skill::CAGE));
                // The tap is made only when the cage has become the current skill; a swipe from a
                // point to itself serves as the tap.
                if (referee->currentSkillPlaying == Skill::CAGE) {
                    out << Stamp(t) << "cage: " << referee->CageTargets().size() << " to choose from\n";
                    play.Swipe(b.tap, b.tap);
                }
                break;
            case Skill::HINT:
                out << "\n";
                referee->Skill_HINT();
                // A hint booster that takes effect sets this flag through PlayLink during the
                // call, so a flag still off means that nothing started. The rebuild itself waits
                // until after the step.
                if (!link.reloadRequested) out << Stamp(t) << "hint: this map has no hint ropes; nothing played\n";
                break;
            case Skill::BOB:
                out << "\n";
                referee->Skill_BOB(boosterDone(Skill::BOB));
                break;
            default: out << "\n"; break;
        }
    };
    std::vector<bool> boosterDoneAt(script_.boosters.size(), false);
    std::vector<char> blinked;  // per rope of ropeOrder, whether its blinking was written down
    size_t messagesSeen = 0;

    std::vector<bool> cutDone(script_.cuts.size(), false), swipeDone(script_.swipes.size(), false);
    size_t nextHint = 0;
    float calmSince = -1;  // when the dropping list last became empty; below 0 while something falls
    // Per rope of ropeOrder, whether its cut was written down; per piece, its last state written.
    std::vector<char> wasCut;
    // Ropes that are cut from the start are marked now, so they do not show up as cuts of the
    // first frame.
    for (auto& entry : ropeOrder) wasCut.push_back(entry.first->IsCuted ? 1 : 0);
    std::vector<std::pair<const MyObjectBehaviour*, MyObjectState>> lastState;
    for (auto& h : referee->ListAllObject)
        if (MyObjectBehaviour* p = h.Get()) lastState.emplace_back(p, p->MyState);
    // Pieces keep their place in the referee's list, so the entry is nearly always at index i.
    auto stateOf = [&](size_t i, const MyObjectBehaviour* p) -> MyObjectState* {
        if (i < lastState.size() && lastState[i].first == p) return &lastState[i].second;
        for (auto& e : lastState)
            if (e.first == p) return &e.second;
        return nullptr;
    };
    size_t reported = 0;

    // The limit is tested before the actions: with a limit of 60, a cut set for 60 seconds is not
    // made.
    while (!link.verdict && now() < script_.limitSeconds) {
        const float t = now();
        for (size_t i = 0; i < script_.cuts.size(); ++i)
            if (!cutDone[i] && script_.cuts[i].seconds <= t) {
                // Marked whether or not the rope still exists, so each cut is tried once; a rope
                // that is gone by then writes no line.
                cutDone[i] = true;
                if (RopeParent* rope = play.Rope(script_.cuts[i].ropeId)) swipeAcross(*rope, script_.cuts[i].ropeId);
            }
        for (size_t i = 0; i < script_.swipes.size(); ++i)
            if (!swipeDone[i] && script_.swipes[i].seconds <= t) {
                swipeDone[i] = true;
                const auto& s = script_.swipes[i];
                out << Stamp(t) << "swipe " << Point(s.from) << " to " << Point(s.to) << "\n";
                play.Swipe(s.from, s.to);
            }
        for (size_t i = 0; i < script_.boosters.size(); ++i)
            if (!boosterDoneAt[i] && script_.boosters[i].seconds <= t) {
                boosterDoneAt[i] = true;
                playBooster(script_.boosters[i], t);
            }
        // The pause in numbers: the dropping list is first seen empty at 2.0, calmSince becomes
        // 2.0, and the swipe comes in the first frame at 2.5 or later. Anything seen falling in
        // between sets calmSince back to -1 and the wait starts afresh.
        if (nextHint < hints.size()) {
            if (!referee->ListObjectDropping.empty()) {
                calmSince = -1;
            } else if (calmSince < 0) {
                calmSince = t;
            } else if (t - calmSince >= PlayScript::HintPause) {
                // The wait starts over after each hint, which gives the pieces this swipe frees
                // time to begin falling before the next rope's turn.
                calmSince = -1;
                RopeParent* rope = hints[nextHint].Get();
                std::string id = rope ? play.RopeId(rope) : "";
                if (id.empty()) id = "(gone)";
                ++nextHint;
                if (rope) swipeAcross(*rope, id);
            }
        }

        play.Step();

        const float after = now();
        if (link.reloadRequested) {
            // The hint booster's rebuild, as the gameplay driver makes it: a new map in hint mode.
            link.reloadRequested = false;
            if (!play.Rebuild()) {
                error_ = play.error();
                return PlayVerdict::ContentError;
            }
            // The referee and the notes per rope and per piece are taken afresh from the new map.
            // messagesSeen and the done flags stay: the same link is still read, and script
            // actions already made are not repeated.
            referee = &play.referee();
            wasCut.assign(ropeOrder.size(), 0);
            blinked.assign(ropeOrder.size(), 0);
            lastState.clear();
            for (auto& h : referee->ListAllObject)
                if (MyObjectBehaviour* p = h.Get()) lastState.emplace_back(p, p->MyState);
            reported = 0;
            if (script_.hint) hints = play.HintRopes();
            out << Stamp(after) << "hint: the sub-level is built again in hint mode\n";
            // The notes were just taken from the new map, so there is nothing to compare yet; the
            // watcher is not called for this frame either.
            continue;
        }
        // Adds zeros on the first frame or when the list has grown and keeps the marks already
        // made, so a rope's blinking is written once however long it lasts.
        blinked.resize(ropeOrder.size(), 0);
        for (size_t i = 0; i < ropeOrder.size(); ++i)
            if (RopeParent* rope = ropeOrder[i].first.Get(); rope && rope->isShowingHint && !blinked[i]) {
                blinked[i] = 1;
                out << Stamp(after) << "hint: " << ropeOrder[i].second << " blinks\n";
            }
        // messagesSeen carries over from frame to frame, so each shown message is looked at once.
        for (; messagesSeen < link.shown.size(); ++messagesSeen)
            if (link.shown[messagesSeen].screen == GUIName::GUI_WrongHintMassageHandler) {
                // The player would pick "hint again"; the play goes on instead.
                out << Stamp(after) << "wrong rope: nothing is cut and the wrong-hint message shows\n";
                link.SetResumeGame();
            }
        for (size_t i = 0; i < ropeOrder.size(); ++i)
            if (RopeParent* rope = wasCut[i] ? nullptr : ropeOrder[i].first.Get(); rope && rope->IsCuted) {
                wasCut[i] = 1;
                out << Stamp(after) << "cut " << ropeOrder[i].second << "\n";
            }
        // Writing the timeline changes nothing in the map: the list stays as it is meanwhile.
        const auto& pieces = referee->ListAllObject;
        for (size_t i = 0, n = pieces.size(); i < n; ++i) {
            MyObjectBehaviour* p = pieces[i].Get();
            if (!p) continue;
            MyObjectState* last = stateOf(i, p);
            // A piece with no entry appeared after the notes were taken. It is announced and
            // noted, so that its later states are reported as changes.
            if (!last) {
                out << Stamp(after) << name(p) << " joins as " << EnumToString(p->MyState) << "\n";
                lastState.emplace_back(p, p->MyState);
            } else if (*last != p->MyState) {
                out << Stamp(after) << name(p) << ": " << EnumToString(*last) << " -> "
                    << EnumToString(p->MyState) << "\n";
                *last = p->MyState;
            }
        }
        // reported counts the entries already handled, so only those added at the end since the
        // last frame are written; one whose piece is gone is passed over silently.
        for (; reported < referee->ListObjectDroped.size(); ++reported)
            if (MyObjectBehaviour* p = referee->ListObjectDroped[reported].Get())
                out << Stamp(after) << "reported " << name(p) << (p->IsCorrect ? ", safe" : ", not safe") << "\n";
        if (watcher_) watcher_(play, after, out);
    }

    PlayVerdict verdict = PlayVerdict::None;
    if (link.verdict) {
        verdict = *link.verdict ? PlayVerdict::Won : PlayVerdict::Lost;
        // verdictTime comes from Time::time() and not from the play's own clock, so Since converts
        // it to match the other stamps.
        out << Stamp(play.Since(link.verdictTime)) << "the referee decides: " << Name(verdict) << "\n";
    } else {
        out << Stamp(now()) << "nothing decided within " << script_.limitSeconds << " s\n";
    }
    out << "verdict: " << Name(verdict) << "\n";
    return verdict;
}

}  // namespace wf
