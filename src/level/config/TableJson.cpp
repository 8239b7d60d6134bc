/*
 * Fetches and parses the text of a packaged table, and supplies the object check that codecs run
 * before looking up members.
 */
#include "level/config/TableJson.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wf {

bool TableJson::ExpectObject(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_object()) return true;
    ctx.Error("expected an object");
    return false;
}

bool TableJson::ReadJson(std::string_view resourcePath, nlohmann::json& out) {
    auto text = Resources::ReadText(resourcePath, ".json");
    if (!text) {
        Log::Error(Str("Table \"", resourcePath, "\" is missing; it stays empty"));
        return false;
    }
    // Exceptions are turned off here, so a syntax error comes back as a discarded value that has
    // to be tested for.
    out = nlohmann::json::parse(*text, nullptr, false);
    if (out.is_discarded()) {
        Log::Error(Str("Table \"", resourcePath, "\" is not valid JSON; it stays empty"));
        return false;
    }
    return true;
}

}  // namespace wf
