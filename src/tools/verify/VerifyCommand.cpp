/*
 * Plays the hint order of each catalogue sub-level through a PlaySession and prints its verdict,
 * then the total won. Run takes --content for itself and leaves the other arguments to
 * PlayCommand's parser, so both commands read them alike. One sub-level's content error does not
 * stop the rest.
 */
#include "tools/verify/VerifyCommand.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/command/CatalogueSubLevels.h"
#include "tools/play/PlayCommand.h"
#include "tools/play/PlaySession.h"

namespace wf {

int VerifyCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path content = Resources::Root();
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size())
            content = args[++i];
        else
            rest.push_back(args[i]);
    }
    std::string why;
    std::optional<PlayScript> script = PlayCommand::ParseScript(rest, 0, why);
    // Tested before hint is set below, so a hint found here came from the arguments.
    if (script && (!script->cuts.empty() || !script->swipes.empty() || script->hint)) {
        script.reset();
        why = "verify plays the hint order; it takes only --content, --seconds and --seed";
    }
    if (!script) {
        err << "whiskerfall-level verify: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return 3;
    }
    script->hint = true;

    std::optional<std::vector<CatalogueSubLevel>> subs = CatalogueSubLevels(content, why);
    if (!subs) {
        err << "whiskerfall-level verify: " << why << "\n";
        return 3;
    }

    int played = 0, won = 0;
    for (const CatalogueSubLevel& sub : *subs) {
        ++played;
        out << sub.Label() << ": ";
        if (sub.diagram.empty()) {
            out << "content error: the diagram name \"" << sub.mapName << "\" leaves the content folder\n";
            continue;
        }
        // The session needs somewhere to write its timeline; the text is dropped, as only the
        // verdict is printed.
        std::ostringstream timeline;
        PlaySession session(*script);
        PlayVerdict verdict = session.Run(sub.diagram, timeline);
        if (verdict == PlayVerdict::ContentError) {
            out << "content error: " << session.error() << "\n";
            continue;
        }
        out << PlaySession::Name(verdict) << "\n";
        if (verdict == PlayVerdict::Won) ++won;
    }
    out << won << " of " << played << " sub-levels won\n";
    // Content errors count as played but not won, so a single one gives 1, and so does an empty
    // catalogue.
    return played > 0 && won == played ? 0 : 1;
}

}  // namespace wf
