/*
 * Turns a level catalogue file into a flat list of sub-levels with their diagram paths. The
 * catalogue is read, parsed and decoded in turn, and the first step that fails puts its reason in
 * why and ends the call without a list. Whether the diagram files exist is not checked here.
 */
#include "tools/command/CatalogueSubLevels.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/catalogue/LevelConfig.h"

namespace wf {

std::string CatalogueSubLevel::Label() const { return Str("level ", level, " sub-level ", index, " (", mapName, ")"); }

std::optional<std::vector<CatalogueSubLevel>> CatalogueSubLevels(const std::filesystem::path& content, std::string& why) {
    const std::filesystem::path file = content / "Config" / "LevelConfig.json";
    std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        why = Str(file.string(), ": cannot be read");
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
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
    // Any collected field error rejects the whole catalogue, even if Read returned true; the first
    // one is reported.
    if (!FieldCodec<LevelConfig>::Read(j, catalogue, ctx) || !errors.empty()) {
        why = errors.empty() ? Str(file.string(), ": not a level catalogue") : errors.front();
        return std::nullopt;
    }
    std::vector<CatalogueSubLevel> subs;
    for (const LevelDatasConfig& level : catalogue.LevelDatasConfigs)
        for (size_t k = 0; k < level.LevelDataConfigs.size(); ++k) {
            // The diagram starts out empty and stays so for an unsafe name. The entry is still
            // added, so callers must check for an empty path before opening it.
            CatalogueSubLevel sub{level.Level, k, level.LevelDataConfigs[k].MapName, {}};
            // Diagram names come from the catalogue: they stay inside the content folder.
            if (Resources::IsSafeRelative(sub.mapName))
                sub.diagram = content / std::string(LevelConfig::DiagramFolder) /
                              (sub.mapName + std::string(LevelConfig::DiagramExtension));
            subs.push_back(std::move(sub));
        }
    return subs;
}

}  // namespace wf
