#include "tools/solve/ScheduleSearch.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/solve/ScheduleBatch.h"

namespace wf {
namespace {

// Schedules are played in chunks of this many: the search looks at its clock and for a win
// between chunks. Fixed, so that the search does the same work with any number of workers.
constexpr size_t kChunk = 32;
// Moves of a cut played at once on each side while its slack is measured.
constexpr size_t kSlackBatch = 8;

int Hundredths(float t) { return static_cast<int>(std::lround(t * 100.0f)); }
float FromHundredths(int h) { return static_cast<float>(h) / 100.0f; }

}  // namespace

SolveResult ScheduleSearch::Solve(const std::filesystem::path& diagram) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(options_.wallSeconds);
    SolveResult r;
    SchedulePlayer player(diagram, options_.seed, options_.limits);
    ScheduleBatch batch(player, options_.jobs);
    auto fail = [&](std::string why) {
        r.winnable = Winnable::ContentError;
        r.error = std::move(why);
        return r;
    };

    std::vector<Schedule> frontier{Schedule{}};
    std::set<uint64_t> restSeen;
    bool found = false, outOfTime = false;
    while (!frontier.empty() && !found && !outOfTime) {
        std::vector<Schedule> next;
        for (size_t from = 0; from < frontier.size() && !found; from += kChunk) {
            if (Clock::now() > deadline) {
                outOfTime = true;
                break;
            }
            std::vector<Schedule> chunk(frontier.begin() + static_cast<long>(from),
                                        frontier.begin() + static_cast<long>(std::min(frontier.size(), from + kChunk)));
            std::vector<ScheduleOutcome> outcomes;
            std::string error;
            if (!batch.PlayAll(chunk, outcomes, error)) return fail(error);
            for (size_t i = 0; i < chunk.size(); ++i) {
                const ScheduleOutcome& o = outcomes[i];
                ++r.tried;
                if (options_.onTried) options_.onTried(chunk[i], o);
                if (o.moot) continue;
                if (o.verdict == PlayVerdict::Won) {
                    ++r.won;
                    if (!found) {
                        r.best = chunk[i];
                        r.cutBySwipe = o.cutBySwipe;
                    }
                    found = true;
                    continue;
                }
                if (o.restDigest && !restSeen.insert(o.restDigest).second) continue;
                for (int rope : o.whole)
                    for (float at : o.moments) {
                        Schedule child = chunk[i];
                        child.cuts.push_back({rope, at});
                        next.push_back(std::move(child));
                    }
            }
        }
        frontier = std::move(next);
    }
    r.ropeIds = player.ropeIds();
    if (!found) {
        r.winnable = outOfTime ? Winnable::Unknown : Winnable::No;
        return r;
    }
    r.winnable = Winnable::Yes;

    // The slack of each cut: how far it may move, the others staying, and still win.
    const int step = Hundredths(SlackStep), reach = Hundredths(SlackReach), gap = Hundredths(SchedulePlayer::MinGap);
    for (size_t c = 0; c < r.best.cuts.size(); ++c) {
        const int at = Hundredths(r.best.cuts[c].seconds);
        const int lo = std::max(at - reach, c == 0 ? 0 : Hundredths(r.best.cuts[c - 1].seconds) + gap);
        const int hi = std::min(at + reach, c + 1 < r.best.cuts.size() ? Hundredths(r.best.cuts[c + 1].seconds) - gap : at + reach);
        // Moves go outwards a few at a time on each side; a side stops at its first move that
        // does not win, as nothing beyond it counts.
        SolveResult::Slack slack;
        int earlier = at - step, later = at + step;  // the next move each side tries
        bool earlierDone = earlier < lo, laterDone = later > hi;
        slack.earlierBounded = earlierDone;
        slack.laterBounded = laterDone;
        while (!earlierDone || !laterDone) {
            std::vector<int> shift;
            for (int h = earlier; !earlierDone && h >= lo && shift.size() < kSlackBatch; h -= step) shift.push_back(h);
            const size_t earlierCount = shift.size();
            for (int h = later; !laterDone && h <= hi && shift.size() < earlierCount + kSlackBatch; h += step) shift.push_back(h);
            std::vector<Schedule> shifted;
            for (int h : shift) {
                Schedule s = r.best;
                s.cuts[c].seconds = FromHundredths(h);
                shifted.push_back(std::move(s));
            }
            std::vector<ScheduleOutcome> outcomes;
            std::string error;
            if (!batch.PlayAll(shifted, outcomes, error)) return fail(error);
            if (options_.onTried)
                for (size_t i = 0; i < shifted.size(); ++i) options_.onTried(shifted[i], outcomes[i]);
            // Each side: the moves that still win, up to the first that does not.
            auto judge = [&](size_t from, size_t to, int& nextMove, bool& done, bool& bounded, float& moved, int dir, int end) {
                if (from == to) return;
                for (size_t i = from; i < to; ++i) {
                    if (outcomes[i].verdict != PlayVerdict::Won) {
                        done = true;
                        return;
                    }
                    moved = FromHundredths(std::abs(shift[i] - at));
                }
                nextMove += dir * static_cast<int>(to - from) * step;
                done = bounded = dir < 0 ? nextMove < end : nextMove > end;
            };
            judge(0, earlierCount, earlier, earlierDone, slack.earlierBounded, slack.earlier, -1, lo);
            judge(earlierCount, shift.size(), later, laterDone, slack.laterBounded, slack.later, +1, hi);
        }
        r.slack.push_back(slack);
    }
    return r;
}

}  // namespace wf
