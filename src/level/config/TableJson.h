#pragma once
// Reading packaged tables (JSON whose member names are the field names) through the engine's
// field codecs, so that bad content names the file and the place like a template error does.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace wf {

class TableJson {
public:
    // Reads member name of obj into out when present; a missing member keeps the default.
    template <class T>
    static bool Member(const nlohmann::json& obj, const char* name, T& out, FieldContext& ctx) {
        auto it = obj.find(name);
        if (it == obj.end()) return true;
        FieldPlace at(ctx, name);
        return FieldCodec<T>::Read(*it, out, ctx);
    }
    // False (with an error in ctx) when j is not a JSON object.
    static bool ExpectObject(const nlohmann::json& j, FieldContext& ctx);

    // Reads the packaged table at resourcePath (".json" appended) into out. Every problem is
    // logged as an error naming the file and place; false when the table could not be read whole,
    // in which case out keeps what did read.
    template <class T>
    static bool LoadAsset(std::string_view resourcePath, T& out) {
        nlohmann::json j;
        if (!ReadJson(resourcePath, j)) return false;
        std::vector<std::string> errors;
        FieldContext ctx;
        ctx.file = std::string(resourcePath);
        ctx.errors = &errors;
        bool ok = FieldCodec<T>::Read(j, out, ctx);
        for (auto& e : errors) Log::Error(e);
        return ok && errors.empty();
    }

private:
    static bool ReadJson(std::string_view resourcePath, nlohmann::json& out);
};

}  // namespace wf
