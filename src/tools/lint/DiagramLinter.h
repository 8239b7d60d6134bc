#pragma once
// Checks a level diagram the way the level builder will read it, and says in plain sentences
// what it would skip, ignore or fail on.

#include <optional>
#include <set>
#include <string>

#include "level/diagram/DiagramReader.h"
#include "tools/lint/LintReport.h"

namespace wf {

class DiagramLinter {
public:
    // templates: the names prefabs may use; nullopt when unknown (then names are not checked and
    // every connector that is no link counts as a rope).
    explicit DiagramLinter(std::optional<std::set<std::string>> templates) : templates_(std::move(templates)) {}

    LintReport Lint(const DiagramReadResult& read) const;

private:
    bool IsTemplate(const std::string& name) const;
    bool ContainsTemplate(const std::string& prefab) const;
    std::optional<std::set<std::string>> templates_;
};

}  // namespace wf
