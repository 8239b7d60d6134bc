/*
 * Turns the command line into search options and a list of labelled diagrams, has one
 * ScheduleSearch solve them in turn and prints each answer as it comes. Run starts no search until
 * every argument has parsed, and a usage error goes to err rather than out. Report writes the text
 * for one diagram and hands its Winnable back, and Run gathers those into the flags that decide
 * the exit status. A diagram with a content error is reported and the ones after it are still
 * searched.
 */
#include "tools/solve/SolveCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/command/CatalogueSubLevels.h"
#include "tools/solve/ScheduleSearch.h"

namespace wf {
namespace {

std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
    return buf;
}

// Prints one diagram's answer; returns it.
Winnable Report(const std::string& label, const SolveResult& r, uint64_t seed, std::ostream& out) {
    out << label << ": ";
    switch (r.winnable) {
        case Winnable::ContentError:
            out << "content error: " << r.error << "\n";
            return r.winnable;
        case Winnable::No:
            out << "winnable: no (all " << r.tried << " schedules of the search lose)\n";
            return r.winnable;
        case Winnable::Unknown:
            out << "winnable: unknown (out of time after " << r.tried << " schedules, none won)\n";
            return r.winnable;
        case Winnable::Yes: break;
    }
    // Only a won search gets this far. Solve has then stored one slack entry per cut of best,
    // which the slack loop below relies on when it indexes both by i.
    out << "winnable: yes\n  schedule: " << r.best.ToArgs(r.ropeIds);
    if (seed != 0) out << " --seed " << seed;
    // Ropes one swipe cut together share a place in the order: "rope2+rope3".
    out << "\n  hint order:";
    for (size_t i = 0; i < r.best.cuts.size(); ++i) {
        std::vector<int> together = i < r.cutBySwipe.size() ? r.cutBySwipe[i] : std::vector<int>{};
        // Without a recorded swipe for this cut, the hint falls back to the one rope the schedule
        // itself names.
        if (together.empty()) together.push_back(r.best.cuts[i].rope);
        for (size_t k = 0; k < together.size(); ++k) out << (k ? "+" : " ") << r.ropeIds[static_cast<size_t>(together[k])];
    }
    out << "\n  slack:";
    for (size_t i = 0; i < r.best.cuts.size(); ++i)
        out << (i ? ", " : " ") << r.ropeIds[static_cast<size_t>(r.best.cuts[i].rope)] << " -" << Seconds(r.slack[i].earlier)
            << (r.slack[i].earlierBounded ? "*" : "") << "/+" << Seconds(r.slack[i].later)
            << (r.slack[i].laterBounded ? "*" : "") << " s";
    char share[32];
    // The plays that measured the slack are in neither count, so the share describes the search
    // alone: 3 won of 40 tried prints 7.5%.
    std::snprintf(share, sizeof share, "%.1f%%", r.tried ? 100.0 * r.won / r.tried : 0.0);
    bool bounded = false;
    for (auto& s : r.slack) bounded = bounded || s.earlierBounded || s.laterBounded;
    if (bounded)
        out << "   (* still winning as far as it was moved: the start, a neighbouring cut or "
        << Seconds(ScheduleSearch::SlackReach) << " s)";
    out << "\n  difficulty: " << r.won << " of " << r.tried << " tried schedules win (" << share << "), fewest cuts "
        << r.best.cuts.size() << "\n";
    return r.winnable;
}

// The whole text has to be digits that fit: an empty text, "-1", "12x" and a number too big for 64
// bits all fail. out may still have been written on failure ("12x" leaves 12), so callers must go
// by the result.
bool ParseWhole(const std::string& text, uint64_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

}  // namespace

int SolveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ScheduleSearch::Options options;
    std::filesystem::path content = Resources::Root();
    std::vector<std::string> files;
    bool all = false;
    std::string why;
    // The first complaint ends the loop. That is also why the ++i after a missing value does no
    // harm: why is already set by then.
    for (size_t i = 0; i < args.size() && why.empty(); ++i) {
        const std::string& a = args[i];
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        uint64_t whole = 0;
        if (a == "--all") {
            all = true;
        } else if (a == "--content" && value) {
            content = *value;
            ++i;
        } else if (a == "--jobs") {
            if (!value || !ParseWhole(*value, whole) || whole < 1 || whole > 256) why = "--jobs takes a number from 1 to 256";
            options.jobs = static_cast<int>(whole);
            ++i;
        } else if (a == "--seed") {
            if (!value || !ParseWhole(*value, whole)) why = "--seed takes a whole number";
            options.seed = whole;
            ++i;
        } else if (a == "--seconds") {
            double s = 0;
            auto r = value ? std::from_chars(value->data(), value->data() + value->size(), s) : std::from_chars_result{};
            // A default from_chars_result looks like success, so the missing value has to be
            // tested first. from_chars also reads "inf" and "nan"; !(s > 0) turns away nan, zero
            // and negatives, and isfinite turns away infinity.
            if (!value || r.ec != std::errc{} || r.ptr != value->data() + value->size() || !(s > 0) || !std::isfinite(s))
                why = "--seconds takes a time above 0";
            options.wallSeconds = s;
            ++i;
        } else if (a.starts_with("--")) {
            why = Str("unknown option \"", a, "\"");
        } else {
            files.push_back(a);
        }
    }
    // The two sides are equal in just the two bad cases: files together with --all (false ==
    // false), and neither of them (true == true).
    if (why.empty() && files.empty() == !all) why = all ? "give FILEs or --all, not both" : "name a FILE or --all";
    if (!why.empty()) {
        err << "whiskerfall-level solve: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return 3;
    }

    std::vector<std::pair<std::string, std::filesystem::path>> targets;
    if (all) {
        auto subs = CatalogueSubLevels(content, why);
        if (!subs) {
            err << "whiskerfall-level solve: " << why << "\n";
            return 3;
        }
        for (auto& sub : *subs) targets.emplace_back(sub.Label(), sub.diagram);
    } else {
        // A file named on the command line is its own label.
        for (auto& f : files) targets.emplace_back(f, f);
    }

    ScheduleSearch search(options);
    bool contentError = false, notWinnable = false, unknown = false;
    int winnable = 0;
    for (auto& [label, diagram] : targets) {
        SolveResult r;
        // An empty path marks a catalogue entry whose diagram lies outside the content folder; it
        // becomes a content error here without a search.
        if (diagram.empty()) {
            r.winnable = Winnable::ContentError;
            r.error = "the diagram name leaves the content folder";
        } else {
            r = search.Solve(diagram);
        }
        switch (Report(label, r, options.seed, out)) {
            case Winnable::Yes: ++winnable; break;
            case Winnable::No: notWinnable = true; break;
            case Winnable::Unknown: unknown = true; break;
            case Winnable::ContentError: contentError = true; break;
        }
        // The next search may run for a long time, so this answer is pushed out before it starts.
        out.flush();
    }
    if (targets.size() > 1) out << winnable << " of " << targets.size() << " sub-levels winnable\n";
    // The worst finding wins, whatever the order of the diagrams: one lost and one unknown give 1,
    // and a content error beside them gives 3.
    return contentError ? 3 : notWinnable ? 1 : unknown ? 2 : 0;
}

}  // namespace wf
