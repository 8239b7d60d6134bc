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
                if (options_.onTried) options_.onTried(chunk[i]);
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
        std::vector<Schedule> shifted;
        std::vector<int> shift;
        for (int h = at - step; h >= lo; h -= step) shift.push_back(h);
        const size_t earlierCount = shift.size();
        for (int h = at + step; h <= hi; h += step) shift.push_back(h);
        for (int h : shift) {
            Schedule s = r.best;
            s.cuts[c].seconds = FromHundredths(h);
            shifted.push_back(std::move(s));
        }
        std::vector<ScheduleOutcome> outcomes;
        std::string error;
        if (!shifted.empty() && !batch.PlayAll(shifted, outcomes, error)) return fail(error);
        if (options_.onTried)
            for (const Schedule& s : shifted) options_.onTried(s);
        SolveResult::Slack slack;
        size_t i = 0;
        for (; i < earlierCount && outcomes[i].verdict == PlayVerdict::Won; ++i) slack.earlier = FromHundredths(at - shift[i]);
        slack.earlierBounded = i == earlierCount;
        for (i = earlierCount; i < shift.size() && outcomes[i].verdict == PlayVerdict::Won; ++i)
            slack.later = FromHundredths(shift[i] - at);
        slack.laterBounded = i == shift.size();
        r.slack.push_back(slack);
    }
    return r;
}

}  // namespace wf
