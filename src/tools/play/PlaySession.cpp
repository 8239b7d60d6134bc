#include "tools/play/PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/cutting/RopeCutter.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "tools/command/HeadlessMap.h"
#include "tools/play/PlayLink.h"

namespace wf {
namespace {

// Half the length of the swipe laid across a rope's middle link: well past the link's width,
// short of the neighbouring ropes of a usual map.
constexpr float kHalfSwipe = 0.35f;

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

// The active link in the middle of the rope, or nullptr once none is left.
GameObject* MiddleLink(RopeParent& rope) {
    std::vector<GameObject*> links;
    for (GameObject* child : rope.gameObject().ChildObjects())
        if (child->activeSelf()) links.push_back(child);
    return links.empty() ? nullptr : links[links.size() / 2];
}

// Restores the process-wide state a play changes, however it ends.
struct PlayScope {
    bool logWasOn = Log::Enabled();
    PlayScope() { Log::SetEnabled(false); }
    ~PlayScope() {
        GameplayLink::Set(nullptr);
        Log::SetEnabled(logWasOn);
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
    PlayScope scope;
    HeadlessMap session(script_.seed);
    if (!session.Build(diagram, true)) {
        error_ = session.error();
        return PlayVerdict::ContentError;
    }
    PuzzleController* pc = session.controller();
    GameObject* map = session.map();
    LevelManager* referee = map->GetComponent<LevelManager>();
    if (!referee) {
        error_ = "the map template \"Prefabs/Maps/map demo\" has no LevelManager";
        return PlayVerdict::ContentError;
    }

    // Ropes and pieces by their diagram ids.
    std::map<std::string, Handle<RopeParent>> ropes;
    std::map<const RopeParent*, std::string> ropeNames;
    std::vector<std::pair<Handle<RopeParent>, std::string>> ropeOrder;  // as the diagram lists them: the timeline's order
    for (auto& line : pc->ListLines) {
        GameObject* g = line.gameObject.Get();
        RopeParent* rope = g ? g->GetComponent<RopeParent>() : nullptr;
        if (!rope || !line.MxObj.Id) continue;
        ropes.emplace(*line.MxObj.Id, rope);
        ropeNames.emplace(rope, *line.MxObj.Id);
        ropeOrder.emplace_back(rope, *line.MxObj.Id);
    }
    std::map<const MyObjectBehaviour*, std::string> pieceNames;
    for (auto& m : pc->ListMetronic)
        if (GameObject* g = m.gameObject.Get())
            if (auto* piece = g->GetComponent<MyObjectBehaviour>()) pieceNames.emplace(piece, m.MxObj.Id.value_or(g->name()));
    for (const PlayScript::Cut& cut : script_.cuts)
        if (!ropes.count(cut.ropeId)) {
            error_ = Str(diagram.string(), ": no rope has the id \"", cut.ropeId, "\"");
            return PlayVerdict::ContentError;
        }
    std::vector<Handle<RopeParent>> hints;
    if (script_.hint)
        if (auto* holder = map->GetComponent<HintCutRope>()) hints = holder->listRope;

    PlayLink link;
    GameplayLink::Set(&link);
    GameObject* camObject = GameObject::Create("GPCamera");
    camObject->SetTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 6;  // the gameplay camera's
    auto* cutter = GameObject::Create("RopeCutter")->AddComponent<RopeCutter>();
    cutter->GPCam.Reset(cam);
    referee->Init();

    auto name = [&](const MyObjectBehaviour* piece) {
        auto it = pieceNames.find(piece);
        std::string id = it != pieceNames.end() ? it->second : piece->gameObject().name();
        return Str(id, " (", EnumToString(piece->MyType), ")");
    };
    out << "play " << diagram.string() << ": " << ropes.size() << " ropes, " << referee->ListAllObject.size()
        << " pieces, " << referee->ListObjectGoal.size() << " goals";
    if (script_.hint) {
        out << "; hint order:";
        if (hints.empty()) out << " none";
        for (auto& h : hints)
            if (RopeParent* r = h.Get()) out << " " << (ropeNames.count(r) ? ropeNames[r] : r->gameObject().name());
    }
    out << "\n";

    Engine& engine = session.engine();
    ScriptedInput& input = Input::Current()->script();
    input.Restart();
    const int64_t originFrame = Time::frameCount();
    const float start = Time::time();
    auto now = [&] { return Time::time() - start; };
    auto toScreen = [&](Vec2 w) {
        Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
        return Vec2{s.x, s.y};
    };
    // A press now and the release on the next frame; the scripted source keeps queued swipes in
    // order, one pointer change a frame.
    auto swipe = [&](Vec2 from, Vec2 to) {
        int64_t f = Time::frameCount() - originFrame;
        input.PressAtFrame(f + 1, toScreen(from));
        input.ReleaseAtFrame(f + 2, toScreen(to));
    };
    auto swipeAcross = [&](RopeParent& rope, const std::string& id) {
        GameObject* link = MiddleLink(rope);
        if (!link) {
            out << Stamp(now()) << "swipe across " << id << ": nothing of it is left\n";
            return;
        }
        Vec3 c = link->transform().position();
        Vec3 r = link->transform().right();
        Vec2 from{c.x - r.x * kHalfSwipe, c.y - r.y * kHalfSwipe}, to{c.x + r.x * kHalfSwipe, c.y + r.y * kHalfSwipe};
        out << Stamp(now()) << "swipe across " << id << " at " << Point({c.x, c.y}) << "\n";
        swipe(from, to);
    };

    std::vector<bool> cutDone(script_.cuts.size(), false), swipeDone(script_.swipes.size(), false);
    size_t nextHint = 0;
    float calmSince = -1;  // when the dropping list last became empty; below 0 while something falls
    // Per rope of ropeOrder, whether its cut was written down; per piece, its last state written.
    std::vector<char> wasCut;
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

    while (!link.verdict && now() < script_.limitSeconds) {
        const float t = now();
        for (size_t i = 0; i < script_.cuts.size(); ++i)
            if (!cutDone[i] && script_.cuts[i].seconds <= t) {
                cutDone[i] = true;
                if (RopeParent* rope = ropes[script_.cuts[i].ropeId].Get()) swipeAcross(*rope, script_.cuts[i].ropeId);
            }
        for (size_t i = 0; i < script_.swipes.size(); ++i)
            if (!swipeDone[i] && script_.swipes[i].seconds <= t) {
                swipeDone[i] = true;
                const auto& s = script_.swipes[i];
                out << Stamp(t) << "swipe " << Point(s.from) << " to " << Point(s.to) << "\n";
                swipe(s.from, s.to);
            }
        if (nextHint < hints.size()) {
            if (!referee->ListObjectDropping.empty()) {
                calmSince = -1;
            } else if (calmSince < 0) {
                calmSince = t;
            } else if (t - calmSince >= PlayScript::HintPause) {
                calmSince = -1;
                RopeParent* rope = hints[nextHint].Get();
                std::string id = rope && ropeNames.count(rope) ? ropeNames[rope] : "(gone)";
                ++nextHint;
                if (rope) swipeAcross(*rope, id);
            }
        }

        engine.Step();

        const float after = now();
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
            if (!last) {
                out << Stamp(after) << name(p) << " joins as " << EnumToString(p->MyState) << "\n";
                lastState.emplace_back(p, p->MyState);
            } else if (*last != p->MyState) {
                out << Stamp(after) << name(p) << ": " << EnumToString(*last) << " -> "
                    << EnumToString(p->MyState) << "\n";
                *last = p->MyState;
            }
        }
        for (; reported < referee->ListObjectDroped.size(); ++reported)
            if (MyObjectBehaviour* p = referee->ListObjectDroped[reported].Get())
                out << Stamp(after) << "reported " << name(p) << (p->IsCorrect ? ", safe" : ", not safe") << "\n";
    }

    PlayVerdict verdict = PlayVerdict::None;
    if (link.verdict) {
        verdict = *link.verdict ? PlayVerdict::Won : PlayVerdict::Lost;
        out << Stamp(link.verdictTime - start) << "the referee decides: " << Name(verdict) << "\n";
    } else {
        out << Stamp(now()) << "nothing decided within " << script_.limitSeconds << " s\n";
    }
    out << "verdict: " << Name(verdict) << "\n";
    return verdict;
}

}  // namespace wf
