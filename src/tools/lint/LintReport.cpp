/*
 * Answers the two questions asked of a finished report: whether it fails, and what the builder
 * would make in one line.
 */
#include "tools/lint/LintReport.h"

#include "engine/core/Log.h"

namespace wf {

// A read error fails by itself, even with no problems listed; warnings alone do not.
bool LintReport::HasErrors() const {
    if (!readError.empty()) return true;
    for (const Problem& p : problems)
        if (p.severity == Severity::Error) return true;
    return false;
}

std::string LintReport::Summary() const {
    // Only 1 takes the singular, so zero reads "0 pieces".
    auto count = [](int n, const char* one, const char* many) { return Str(n, " ", n == 1 ? one : many); };
    return Str(count(pieces, "piece", "pieces"), ", ", count(hooks, "hook", "hooks"), ", ",
               count(ropes, "rope", "ropes"), ", ", count(movingLinks, "moving link", "moving links"), ", ",
               count(bases, "base", "bases"), ", ", count(baseTargetLinks, "base-target link", "base-target links"),
               ", ", count(baseCutLinks, "base-cut link", "base-cut links"));
}

}  // namespace wf
