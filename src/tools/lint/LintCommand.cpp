/*
 * Checks each named diagram in up to two stages: the linter reads it, and if that finds no error,
 * a headless build confirms that the builder accepts it. The build's refusal is added to the same
 * report before it is printed, so it affects the exit status like any other error. The template
 * folder serves both stages; without it names go unchecked and nothing is built. The resource root
 * and the log switch are shared by the whole program, so Run sets them for the build and puts them
 * back.
 */
#include "tools/lint/LintCommand.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/builder/PuzzleController.h"
#include "level/diagram/DiagramReader.h"
#include "tools/command/HeadlessMap.h"
#include "tools/lint/DiagramLinter.h"
#include "tools/lint/TemplateNames.h"

namespace wf {

std::string LintCommand::Usage() const {
    return "lint [--assets DIR] FILE...   check level diagrams and explain every problem";
}

// A read error takes the place of the summary, because the counts mean nothing then. Problems
// follow indented, for instance: error: cell "7": its message. The cell part is dropped for
// problems of the whole file.
void LintCommand::Print(const std::string& file, const LintReport& report, std::ostream& out) {
    if (!report.readError.empty()) {
        out << file << ": error: " << report.readError << "\n";
        return;
    }
    out << file << ": " << report.Summary() << "\n";
    for (const LintReport::Problem& p : report.problems) {
        out << "  " << (p.severity == LintReport::Severity::Error ? "error" : "warning") << ": ";
        if (!p.cellId.empty()) out << "cell \"" << p.cellId << "\": ";
        out << p.message << "\n";
    }
}

int LintCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path assets = Resources::Root();
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        // The option may stand anywhere among the files and applies to all of them; if it is
        // repeated, the last folder wins. The next argument is taken as the folder whatever it
        // looks like.
        if (args[i] == "--assets") {
            if (i + 1 >= args.size()) {
                err << "lint: --assets needs a folder\n";
                return 2;
            }
            assets = args[++i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        err << "usage: whiskerfall-level " << Usage() << "\n";
        return 2;
    }
    auto templates = TemplateNames::Read(assets / "Prefabs");
    if (!templates)
        out << "note: no templates under " << (assets / "Prefabs").string()
            << "; prefab names are not checked against templates\n";
    // Taken before the set is moved into the linter, since templates should not be read after
    // that.
    const bool canBuild = templates.has_value();
    DiagramLinter linter(std::move(templates));
    // The build below makes the map from these templates too.
    const std::filesystem::path previousRoot = Resources::Root();
    if (canBuild) Resources::SetRoot(assets);
    bool failed = false;
    for (const std::string& file : files) {
        LintReport report = linter.Lint(DiagramReader::LoadDiagram(file));
        // What only building tells (how many segments the ropes need): a file that reads clean is
        // also built, headless and without playing, so that lint never passes what play refuses.
        if (canBuild && report.readError.empty() && !report.HasErrors()) {
            HeadlessMap map;
            // The builder's own lines would bury the report; its refusal comes back below.
            const bool logging = Log::Enabled();
            Log::SetEnabled(false);
            const bool built = map.Build(file, false);
            Log::SetEnabled(logging);
            // The controller's own reason is preferred; the session's error is used when there is
            // no controller to ask.
            if (!built)
                report.problems.push_back({LintReport::Severity::Error, "",
                                           Str("the level builder refuses it: ",
                                               map.controller() ? map.controller()->buildError() : map.error())});
        }
        Print(file, report, out);
        // One bad file marks the whole run as failed, but the remaining files are still checked.
        failed = failed || report.HasErrors();
    }
    if (canBuild) Resources::SetRoot(previousRoot);
    return failed ? 1 : 0;
}

}  // namespace wf
