#pragma once
// What the linter found in one diagram: the counts of what the builder would make and every
// problem, each tied to a cell.

#include <string>
#include <vector>

namespace wf {

struct LintReport {
    enum class Severity { Warning, Error };
    struct Problem {
        Severity severity;
        std::string cellId;  // empty for the file as a whole
        std::string message;
    };

    std::string readError;  // set when the file is not a readable diagram; nothing else is then
    int pieces = 0;
    int hooks = 0;
    int ropes = 0;
    int movingLinks = 0;
    int bases = 0;
    int baseTargetLinks = 0;
    int baseCutLinks = 0;
    std::vector<Problem> problems;

    bool HasErrors() const;
    // "3 pieces, 2 hooks, ..." in the order above.
    std::string Summary() const;
};

}  // namespace wf
