/*
 * Reads JSON values into the basic field types. Each Read tests the JSON type first, then either
 * writes out and answers true, or reports through the context and answers false with out
 * unchanged. Vectors and colours go through ReadFloats, which fills a local array that is copied
 * to the field once the whole value has been accepted.
 */
#include "engine/core/FieldCodec.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace wf {

// Without an error list the message is dropped. An empty place, the template's root, is shown as
// "/".
void FieldContext::Error(std::string_view message) const {
    if (errors) errors->push_back(Str("Template \"", file, "\" at ", place.empty() ? "/" : place, ": ", message));
}

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // The integers 0 and 1 pass as false and true; 2 or 1.0 is refused.
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
        out = j.get<int>() == 1;
        return true;
    }
    ctx.Error("expected true or false");
    return false;
}

bool FieldCodec<int>::Read(const nlohmann::json& j, int& out, FieldContext& ctx) {
    // A number written as 3.0 is parsed as floating point, so it is refused here.
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    ctx.Error("expected a whole number");
    return false;
}

bool FieldCodec<float>::Read(const nlohmann::json& j, float& out, FieldContext& ctx) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    ctx.Error("expected a number");
    return false;
}

bool FieldCodec<double>::Read(const nlohmann::json& j, double& out, FieldContext& ctx) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    ctx.Error("expected a number");
    return false;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    // Null clears the text, replacing whatever default the field held.
    if (j.is_null()) {
        out.clear();
        return true;
    }
    ctx.Error("expected text");
    return false;
}

namespace {
// Fills up to count floats from an array or from an object keyed by names, which needs count
// entries. The minimum applies to arrays alone: an object may give any subset, and entries not
// given keep the caller's values. A failure can leave out half written, so callers pass a copy.
bool ReadFloats(const nlohmann::json& j, float* out, int count, int minimum, const char* const* names,
                FieldContext& ctx) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < minimum || static_cast<int>(j.size()) > count) {
            ctx.Error(Str("expected an array of ", minimum, " to ", count, " numbers"));
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected numbers in the array");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (key == names[i]) index = i;
            if (index < 0 || !value.is_number()) {
                ctx.Error(Str("unexpected member \"", key, "\""));
                return false;
            }
            out[index] = value.get<float>();
        }
        return true;
    }
    ctx.Error("expected an array of numbers");
    return false;
}
const char* const kXyz[] = {"x", "y", "z"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

bool FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, FieldContext& ctx) {
    float v[2] = {out.x, out.y};
    // A count of 2 hides "z" from the lookup, so an object with that member is refused.
    if (!ReadFloats(j, v, 2, 2, kXyz, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, FieldContext& ctx) {
    // z starts from 0, not from the field: {"x": 1} read over (5, 6, 7) gives (1, 6, 0).
    float v[3] = {out.x, out.y, 0};
    if (!ReadFloats(j, v, 3, 2, kXyz, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            // In "#12345G" parsing stops at the G, short of the terminator, and the text ends in
            // the error below.
            if (end && *end == '\0') {
                // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF, read as 1, 0.502,
                // 0, 1.
                if (s.size() == 7) v = (v << 8) | 0xff;
                out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                       (v & 0xff) / 255.0f};
                return true;
            }
        }
        ctx.Error("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return false;
    }
    // Alpha starts from 1, so [r, g, b] gives an opaque colour whatever alpha the field had.
    float v[4] = {out.r, out.g, out.b, 1};
    if (!ReadFloats(j, v, 4, 3, kRgba, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace wf
