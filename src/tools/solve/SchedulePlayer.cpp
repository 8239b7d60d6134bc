#include "tools/solve/SchedulePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "tools/command/HeadlessPlay.h"

namespace wf {
namespace {

// A swipe is pressed a frame after it is queued and released the frame after: its cuts all come
// within this long.
constexpr float kSwipeWindow = 0.1f;
constexpr float kMinGap = SchedulePlayer::MinGap;
// How still the map must be, and for how long, to count as at rest.
constexpr float kStillStep = 0.002f;  // world units a frame
// Longer than the referee's second between the last landing and its verdict, and than its
// pauses inside a sequence, so that a decision still on its way is not taken for rest.
constexpr float kRestSeconds = 1.5f;
// Cutting this long into the rest: the pieces have settled.
constexpr float kSettled = 0.3f;
// A hanging piece slower than this sideways is not swinging.
constexpr float kSwingSpeed = 0.1f;
// Where a piece lands depends on where it hangs when its rope goes: a hanging piece that has
// moved this far sideways since the last moment gives another.
constexpr float kTravel = 0.25f;

// Up to the next 0.01 s: the times a schedule prints are the times it plays.
float OnGrid(float t) { return static_cast<float>(std::ceil(t * 100.0f - 1e-3f)) / 100.0f; }

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

int64_t Rounded(float v, float unit) { return static_cast<int64_t>(std::lround(v / unit)); }

}  // namespace

SchedulePlayer::SchedulePlayer(std::filesystem::path diagram, uint64_t seed, Limits limits)
    : diagram_(std::move(diagram)), seed_(seed), limits_(limits) {}

bool SchedulePlayer::Play(const Schedule& schedule, ScheduleOutcome& o) {
    o = {};
    ++plays_;
    HeadlessPlay play(seed_);
    if (!play.Start(diagram_)) {
        error_ = play.error();
        return false;
    }
    const auto& ropes = play.ropes();
    if (ropeIds_.empty())
        for (auto& r : ropes) ropeIds_.push_back(r.second);
    const size_t n = ropes.size();
    for (const Schedule::Cut& c : schedule.cuts)
        if (c.rope < 0 || static_cast<size_t>(c.rope) >= n) {
            error_ = Str(diagram_.string(), ": the schedule names rope ", c.rope, " of ", n);
            return false;
        }
    std::vector<char> cut(n);
    for (size_t i = 0; i < n; ++i) cut[i] = !ropes[i].first.Get() || ropes[i].first->IsCuted;
    o.cutBySwipe.resize(schedule.cuts.size());

    LevelManager& referee = play.referee();
    std::vector<Handle<Rigidbody2D>> bodies;
    for (Rigidbody2D* b : play.map()->GetComponentsInChildren<Rigidbody2D>()) bodies.emplace_back(b);
    std::vector<Vec2> bodyAt(bodies.size());
    std::vector<Handle<MyObjectBehaviour>> pieces = referee.ListAllObject;
    std::vector<Vec3> pieceAt(pieces.size());
    std::vector<MyObjectState> pieceState(pieces.size());
    std::vector<float> sideways(pieces.size(), 0);
    std::vector<float> lastMomentX(pieces.size(), 0);
    for (size_t k = 0; k < pieces.size(); ++k)
        if (MyObjectBehaviour* p = pieces[k].Get()) {
            pieceState[k] = p->MyState;
            pieceAt[k] = p->transform().position();
            lastMomentX[k] = pieceAt[k].x;
        }

    const float lastCut = schedule.cuts.empty() ? 0 : schedule.cuts.back().seconds;
    const float stopAt = std::min(limits_.totalSeconds, lastCut + limits_.watchSeconds);
    std::vector<float> moments{lastCut + kMinGap};
    size_t next = 0;
    int current = -1;
    float currentAt = 0;
    bool checked = true;  // whether the current cut's window has been judged
    float restSince = -1;
    bool atRest = false;

    while (!play.link().verdict && play.Now() < stopAt) {
        const float t = play.Now();
        while (next < schedule.cuts.size() && schedule.cuts[next].seconds <= t) {
            RopeParent* rope = ropes[static_cast<size_t>(schedule.cuts[next].rope)].first.Get();
            if (!rope || !play.SwipeAcross(*rope)) o.moot = true;
            current = static_cast<int>(next++);
            currentAt = t;
            checked = false;
        }
        if (o.moot) break;
        play.Step();
        const float after = play.Now();
        for (size_t i = 0; i < n; ++i)
            if (RopeParent* rope = cut[i] ? nullptr : ropes[i].first.Get(); rope && rope->IsCuted) {
                cut[i] = 1;
                if (current >= 0 && after - currentAt <= kSwipeWindow)
                    o.cutBySwipe[static_cast<size_t>(current)].push_back(static_cast<int>(i));
            }
        if (!checked && after - currentAt > kSwipeWindow) {
            checked = true;
            if (o.cutBySwipe[static_cast<size_t>(current)].empty()) {
                o.moot = true;
                break;
            }
        }
        // A goal reported lost: the referee sends the loss a second later, whatever comes next.
        if (referee.isChecked) {
            o.verdict = PlayVerdict::Lost;
            break;
        }
        // After the last cut: watch for the moments to cut at next, and for rest. Positions are
        // followed all along so that the watch starts from what the last frame showed.
        const bool watching = next == schedule.cuts.size();
        auto moment = [&](float at) {
            if (watching) moments.push_back(at);
        };
        bool still = referee.ListObjectDropping.empty();
        for (size_t b = 0; b < bodies.size(); ++b)
            if (Rigidbody2D* body = bodies[b].Get()) {
                Vec2 p = body->position();
                if (std::abs(p.x - bodyAt[b].x) > kStillStep || std::abs(p.y - bodyAt[b].y) > kStillStep) still = false;
                bodyAt[b] = p;
            }
        for (size_t k = 0; k < pieces.size(); ++k) {
            MyObjectBehaviour* p = pieces[k].Get();
            if (!p) continue;
            Vec3 at = p->transform().position();
            if (std::abs(at.x - pieceAt[k].x) > kStillStep || std::abs(at.y - pieceAt[k].y) > kStillStep) still = false;
            if (p->MyState != pieceState[k] && p->MyState == MyObjectState::Droped) moment(after + kMinGap);
            pieceState[k] = p->MyState;
            const bool hanging = p->MyState == MyObjectState::Hanging;
            // The end of a swing: a hanging piece turns back.
            float vx = hanging ? (at.x - pieceAt[k].x) / Time::deltaTime() : 0;
            if (std::abs(sideways[k]) > kSwingSpeed && (vx > 0) != (sideways[k] > 0)) moment(after);
            sideways[k] = vx;
            if (!watching || !hanging) {
                lastMomentX[k] = at.x;
            } else if (std::abs(at.x - lastMomentX[k]) >= kTravel) {
                moment(after);
                lastMomentX[k] = at.x;
            }
            pieceAt[k] = at;
        }
        if (!watching) continue;
        if (!still) {
            restSince = -1;
        } else if (restSince < 0) {
            restSince = after;
        } else if (after - restSince >= kRestSeconds) {
            atRest = true;
            moments.push_back(restSince + kSettled);
            break;
        }
    }

    if (play.link().verdict) o.verdict = *play.link().verdict ? PlayVerdict::Won : PlayVerdict::Lost;
    o.endSeconds = play.Now();
    for (size_t i = 0; i < n; ++i)
        if (!cut[i]) o.whole.push_back(static_cast<int>(i));
    if (o.verdict != PlayVerdict::None || o.moot) return true;

    std::sort(moments.begin(), moments.end());
    for (float m : moments) {
        float at = OnGrid(m);
        if (at < lastCut + kMinGap - 1e-4f || at > o.endSeconds + 1e-4f) continue;
        if (!o.moments.empty() && at - o.moments.back() < kMinGap) continue;
        o.moments.push_back(at);
        if (static_cast<int>(o.moments.size()) >= limits_.maxMoments) break;
    }
    if (atRest) {
        Digest d;
        for (char c : cut) d.Add(c);
        for (auto& h : pieces)
            if (MyObjectBehaviour* p = h.Get()) {
                Vec3 at = p->transform().position();
                d.Add(static_cast<int>(p->MyState));
                d.Add(Rounded(at.x, 0.05f));
                d.Add(Rounded(at.y, 0.05f));
                d.Add(p->IsCorrect);
            } else {
                d.Add(-1);
            }
        o.restDigest = d.h | 1;
    }
    return true;
}

}  // namespace wf
