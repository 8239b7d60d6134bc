#include "tools/verify/VerifyCommand.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/catalogue/LevelConfig.h"
#include "tools/play/PlayCommand.h"
#include "tools/play/PlaySession.h"

namespace wf {
namespace {

// The catalogue at file, or nullopt with the reason in why.
std::optional<LevelConfig> ReadCatalogue(const std::filesystem::path& file, std::string& why) {
    std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        why = Str(file.string(), ": cannot be read");
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        why = Str(file.string(), ": is not JSON");
        return std::nullopt;
    }
    LevelConfig catalogue;
    std::vector<std::string> errors;
    FieldContext ctx;
    ctx.file = file.string();
    ctx.errors = &errors;
    if (!FieldCodec<LevelConfig>::Read(j, catalogue, ctx) || !errors.empty()) {
        why = errors.empty() ? Str(file.string(), ": not a level catalogue") : errors.front();
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace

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
    if (script && (!script->cuts.empty() || !script->swipes.empty() || script->hint)) {
        script.reset();
        why = "verify plays the hint order; it takes only --content, --seconds and --seed";
    }
    if (!script) {
        err << "whiskerfall-level verify: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return 3;
    }
    script->hint = true;

    const std::filesystem::path catalogueFile = content / "Config" / "LevelConfig.json";
    std::optional<LevelConfig> catalogue = ReadCatalogue(catalogueFile, why);
    if (!catalogue) {
        err << "whiskerfall-level verify: " << why << "\n";
        return 3;
    }

    int played = 0, won = 0;
    for (const LevelDatasConfig& level : catalogue->LevelDatasConfigs) {
        for (size_t k = 0; k < level.LevelDataConfigs.size(); ++k) {
            const MapDataConfig& sub = level.LevelDataConfigs[k];
            ++played;
            out << "level " << level.Level << " sub-level " << k << " (" << sub.MapName << "): ";
            // Diagram names come from the catalogue: they stay inside the content folder.
            if (!Resources::IsSafeRelative(sub.MapName)) {
                out << "content error: the diagram name \"" << sub.MapName << "\" leaves the content folder\n";
                continue;
            }
            std::filesystem::path diagram =
                content / std::string(LevelConfig::DiagramFolder) / (sub.MapName + std::string(LevelConfig::DiagramExtension));
            std::ostringstream timeline;
            PlaySession session(*script);
            PlayVerdict verdict = session.Run(diagram, timeline);
            if (verdict == PlayVerdict::ContentError) {
                out << "content error: " << session.error() << "\n";
                continue;
            }
            out << PlaySession::Name(verdict) << "\n";
            if (verdict == PlayVerdict::Won) ++won;
        }
    }
    out << won << " of " << played << " sub-levels won\n";
    return played > 0 && won == played ? 0 : 1;
}

}  // namespace wf
