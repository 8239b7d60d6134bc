#include "tools/solve/SchedulePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ctime>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "tools/command/HeadlessPlay.h"
#include "tools/solve/OutcomePipe.h"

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

// Processor time of this thread, in seconds.
double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What copying this process costs, forked copy and its end included, measured once: a play
// that has cost less than this so far is cheaper to play again from the start than to copy.
double ForkCost() {
    static const double cost = [] {
        auto children = [] {
            rusage u{};
            getrusage(RUSAGE_CHILDREN, &u);
            auto s = [](const timeval& v) { return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6; };
            return s(u.ru_utime) + s(u.ru_stime);
        };
        constexpr int kTimes = 8;
        const double c0 = ThreadCpu(), k0 = children();
        for (int i = 0; i < kTimes; ++i) {
            pid_t pid = fork();
            if (pid == 0) _exit(0);
            int status = 0;
            if (pid > 0) waitpid(pid, &status, 0);
        }
        return (ThreadCpu() - c0 + children() - k0) / kTimes;
    }();
    return cost;
}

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
    std::vector<ScheduleOutcome> outcomes;
    if (!PlayAll({schedule}, outcomes)) return false;
    o = std::move(outcomes[0]);
    return true;
}

bool SchedulePlayer::Prepare() {
    ForkCost();  // measured here, before workers copy this process, rather than in each of them
    if (!ropeIds_.empty()) return true;
    HeadlessPlay play(seed_);
    if (!play.Start(diagram_)) {
        error_ = play.error();
        return false;
    }
    for (auto& r : play.ropes()) ropeIds_.push_back(r.second);
    return true;
}

bool SchedulePlayer::PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes) {
    outcomes.assign(schedules.size(), {});
    plays_ += static_cast<int>(schedules.size());
    std::vector<char> got(schedules.size(), 0);
    std::vector<size_t> members(schedules.size());
    for (size_t i = 0; i < members.size(); ++i) members[i] = i;
    // Each round plays from the start what the last one put off.
    while (!members.empty()) {
        std::vector<size_t> later;
        if (!PlayRound(schedules, members, outcomes, got, later)) return false;
        members = std::move(later);
    }
    for (char g : got)
        if (!g) {
            error_ = "a forked play sent back less than it played";
            return false;
        }
    return true;
}

bool SchedulePlayer::PlayRound(const std::vector<Schedule>& schedules, std::vector<size_t> members,
                               std::vector<ScheduleOutcome>& outcomes, std::vector<char>& got, std::vector<size_t>& later) {
    const double forkCost = members.size() < 2 ? 0 : forkFrom_ >= 0 ? forkFrom_ : ForkCost();
    const double startedAt = ThreadCpu();
    HeadlessPlay play(seed_);
    if (!play.Start(diagram_)) {
        error_ = play.error();
        return false;
    }
    const auto& ropes = play.ropes();
    if (ropeIds_.empty())
        for (auto& r : ropes) ropeIds_.push_back(r.second);
    const size_t n = ropes.size();
    for (const Schedule& schedule : schedules)
        for (const Schedule::Cut& c : schedule.cuts)
            if (c.rope < 0 || static_cast<size_t>(c.rope) >= n) {
                error_ = Str(diagram_.string(), ": the schedule names rope ", c.rope, " of ", n);
                return false;
            }

    // What the play has seen so far. It is the same for every schedule still played here: they
    // all cut the same ropes at the same frames, and none of them is past its last cut unless
    // it is the only one left.
    std::vector<char> cut(n);
    for (size_t i = 0; i < n; ++i) cut[i] = !ropes[i].first.Get() || ropes[i].first->IsCuted;
    std::vector<std::vector<int>> cutBySwipe;  // per cut made so far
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
    size_t next = 0;
    int current = -1;
    float currentAt = 0;
    bool checked = true;  // whether the current cut's window has been judged
    bool moot = false, lost = false, atRest = false;
    float restSince = -1;
    // The moments seen after the last cut; kept once one schedule is left.
    std::vector<float> moments;
    bool alone = false;

    auto lastCutOf = [&](size_t index) { return schedules[index].cuts.empty() ? 0.0f : schedules[index].cuts.back().seconds; };
    auto stopOf = [&](size_t index) { return std::min(limits_.totalSeconds, lastCutOf(index) + limits_.watchSeconds); };

    // The outcomes this process holds: a copy sends them to the process that made it.
    std::vector<size_t> held;
    bool forked = false, failed = false;
    int toParent = -1;

    auto finish = [&](size_t index) {
        ScheduleOutcome& o = outcomes[index];
        const Schedule& schedule = schedules[index];
        o = {};
        o.moot = moot;
        o.verdict = lost ? PlayVerdict::Lost : PlayVerdict::None;
        if (play.link().verdict) o.verdict = *play.link().verdict ? PlayVerdict::Won : PlayVerdict::Lost;
        o.cutBySwipe = cutBySwipe;
        o.cutBySwipe.resize(schedule.cuts.size());
        o.endSeconds = play.Now();
        for (size_t i = 0; i < n; ++i)
            if (!cut[i]) o.whole.push_back(static_cast<int>(i));
        got[index] = 1;
        held.push_back(index);
        if (o.verdict != PlayVerdict::None || o.moot) return;

        const float lastCut = lastCutOf(index);
        std::vector<float> seen = alone ? moments : std::vector<float>{lastCut + kMinGap};
        std::sort(seen.begin(), seen.end());
        for (float m : seen) {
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
    };

    // The cuts a schedule makes at the top of this frame, as its ropes; a schedule that makes
    // its last cut here, or has made it, stands apart from every other (-1 and its index).
    auto dueAt = [&](size_t index, float t) {
        const Schedule& schedule = schedules[index];
        std::vector<int> due;
        size_t k = next;
        for (; k < schedule.cuts.size() && schedule.cuts[k].seconds <= t; ++k) due.push_back(schedule.cuts[k].rope);
        if (k == schedule.cuts.size()) due = {-1, static_cast<int>(index)};
        return due;
    };

    // When the schedules may part next: the earliest cut one of them has still to make (at once
    // when one has made its last).
    auto nextPart = [&] {
        float at = std::numeric_limits<float>::infinity();
        for (size_t m : members) {
            const Schedule& schedule = schedules[m];
            at = std::min(at, next < schedule.cuts.size() ? schedule.cuts[next].seconds : -1.0f);
        }
        return at;
    };
    float partAt = nextPart();

    bool ended = false;
    while (!members.empty() && !failed) {
        const float t = play.Now();
        if (ended || play.link().verdict) {
            for (size_t m : members) finish(m);
            break;
        }
        std::erase_if(members, [&](size_t m) {
            if (t < stopOf(m)) return false;
            finish(m);
            return true;
        });
        if (members.empty()) break;

        // Schedules that part here each go on in a copy of this process; this one keeps the
        // part that cuts nothing now, or the last. Copying the process costs about what playing
        // a short start again does: parts that part early are put off to a later round instead.
        if (members.size() > 1 && t >= partAt) {
            std::vector<std::pair<std::vector<int>, std::vector<size_t>>> parts;
            for (size_t m : members) {
                std::vector<int> due = dueAt(m, t);
                auto it = std::find_if(parts.begin(), parts.end(), [&](auto& p) { return p.first == due; });
                if (it == parts.end()) parts.push_back({due, {m}});
                else it->second.push_back(m);
            }
            if (parts.size() > 1) {
                size_t keep = parts.size() - 1;
                for (size_t p = 0; p < parts.size(); ++p)
                    if (parts[p].first.empty()) keep = p;
                bool child = false;
                for (size_t p = 0; p < parts.size() && !child && !failed; ++p) {
                    if (p == keep) continue;
                    if (!forked && ThreadCpu() - startedAt < forkCost) {
                        later.insert(later.end(), parts[p].second.begin(), parts[p].second.end());
                        continue;
                    }
                    int fds[2];
                    pid_t pid = -1;
                    if (pipe(fds) == 0) {
                        pid = fork();
                        if (pid < 0) {
                            close(fds[0]);
                            close(fds[1]);
                        }
                    }
                    if (pid < 0) {
                        error_ = "could not fork a play";
                        failed = true;
                        break;
                    }
                    if (pid == 0) {
                        close(fds[0]);
                        if (forked) close(toParent);
                        forked = true;
                        toParent = fds[1];
                        held.clear();
                        members = parts[p].second;
                        child = true;
                        break;
                    }
                    close(fds[1]);
                    std::vector<size_t> received;
                    if (!OutcomePipe::Receive(fds[0], outcomes, got, received, error_)) failed = true;
                    held.insert(held.end(), received.begin(), received.end());
                    int status = 0;
                    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                        if (!failed) error_ = "a forked play stopped before it finished";
                        failed = true;
                    }
                }
                if (failed) break;
                if (!child) members = parts[keep].second;
            }
            partAt = nextPart();
        }
        const Schedule& schedule = schedules[members[0]];
        if (members.size() == 1 && !alone) {
            alone = true;
            moments = {lastCutOf(members[0]) + kMinGap};
        }

        while (next < schedule.cuts.size() && schedule.cuts[next].seconds <= t) {
            RopeParent* rope = ropes[static_cast<size_t>(schedule.cuts[next].rope)].first.Get();
            if (!rope || !play.SwipeAcross(*rope)) moot = true;
            current = static_cast<int>(next++);
            cutBySwipe.emplace_back();
            currentAt = t;
            checked = false;
        }
        if (moot) {
            ended = true;
            continue;
        }
        play.Step();
        const float after = play.Now();
        for (size_t i = 0; i < n; ++i)
            if (RopeParent* rope = cut[i] ? nullptr : ropes[i].first.Get(); rope && rope->IsCuted) {
                cut[i] = 1;
                if (current >= 0 && after - currentAt <= kSwipeWindow)
                    cutBySwipe[static_cast<size_t>(current)].push_back(static_cast<int>(i));
            }
        if (!checked && after - currentAt > kSwipeWindow) {
            checked = true;
            if (cutBySwipe[static_cast<size_t>(current)].empty()) {
                moot = true;
                ended = true;
                continue;
            }
        }
        // A goal reported lost: the referee sends the loss a second later, whatever comes next.
        if (referee.isChecked) {
            lost = true;
            ended = true;
            continue;
        }
        // After the last cut: watch for the moments to cut at next, and for rest. Positions are
        // followed all along so that the watch starts from what the last frame showed.
        const bool watching = alone && next == schedule.cuts.size();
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
            ended = true;
        }
    }

    if (forked) {
        // A copy: its outcomes go to the process that made it, and it ends here.
        std::string text;
        if (failed) text += OutcomePipe::ErrorLine(error_);
        for (size_t index : held) text += OutcomePipe::Line(index, outcomes[index]);
        OutcomePipe::Send(toParent, text);
        _exit(0);
    }
    return !failed;
}

}  // namespace wf
