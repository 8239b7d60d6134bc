#pragma once
// How a component field is read from a template's JSON value. Specialise FieldCodec<T> for a new
// field type; EnumNames<E> gives an enumeration readable names.

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class GameObject;
class Transform;

// State of one template read: where we are (for error lines) and the references to resolve later.
class FieldContext {
public:
    std::string file;   // resource path of the template
    std::string place;  // JSON pointer of the value being read
    std::vector<std::string>* errors = nullptr;
    // Queues a reference by object path, resolved once the whole tree exists. assign answers
    // false when the object found does not fit the field. The path is the template's own text,
    // which outlives the build: it is kept by reference.
    std::function<void(const std::string& path, std::function<bool(GameObject*)> assign)> defer;

    void Error(std::string_view message) const;
};

// Extends a context's place by "/" + name while it lives (reading a member or an element), then
// puts it back. The text grows in place, so reading allocates nothing once it is long enough.
class FieldPlace {
public:
    FieldPlace(FieldContext& ctx, std::string_view name) : place_(ctx.place), size_(place_.size()) {
        place_.append("/").append(name);
    }
    ~FieldPlace() { place_.resize(size_); }
    FieldPlace(const FieldPlace&) = delete;
    FieldPlace& operator=(const FieldPlace&) = delete;

private:
    std::string& place_;
    size_t size_;
};

template <class E>
struct EnumNames {
    // Specialise with: static constexpr std::pair<const char*, E> values[] = {{"A", E::A}, ...};
    static constexpr bool defined = false;
};

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx);
};
template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, FieldContext& ctx);
};
template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, FieldContext& ctx);
};
template <>
struct FieldCodec<double> {
    static bool Read(const nlohmann::json& j, double& out, FieldContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const std::string& s = j.get_ref<const std::string&>();
                // The names sorted once, for a binary search (enumerations of pieces run to dozens).
                static const std::vector<std::pair<std::string_view, E>> sorted = [] {
                    std::vector<std::pair<std::string_view, E>> names;
                    for (auto& [name, value] : EnumNames<E>::values) names.emplace_back(name, value);
                    std::stable_sort(names.begin(), names.end(),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
                    return names;
                }();
                auto it = std::lower_bound(sorted.begin(), sorted.end(), std::string_view(s),
                                           [](const auto& entry, std::string_view key) { return entry.first < key; });
                if (it != sorted.end() && it->first == s) {
                    out = it->second;
                    return true;
                }
                ctx.Error("\"" + s + "\" is not one of this field's names");
                return false;
            }
        }
        ctx.Error("expected an enumeration value");
        return false;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldPlace at(ctx, std::to_string(i));
            ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        }
        return ok;
    }
};

// References to other objects of the same template, by path from its root ("Renderer/RootCatch";
// "." is the root itself, null or "" is none).
template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const nlohmann::json& j, Handle<T>& out, FieldContext& ctx);
};

}  // namespace wf

#include "engine/core/GameObject.h"

namespace wf {
template <class T>
bool FieldCodec<Handle<T>>::Read(const nlohmann::json& j, Handle<T>& out, FieldContext& ctx) {
    out.Reset();
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected an object path (text)");
        return false;
    }
    const std::string& path = j.get_ref<const std::string&>();
    if (path.empty()) return true;
    ctx.defer(path, [&out](GameObject* g) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(g);
            return true;
        } else {
            T* target = g->GetComponent<T>();
            out.Reset(target);
            return target != nullptr;
        }
    });
    return true;
}
}  // namespace wf

namespace wf {
// The name of an enumeration value that has EnumNames, or its number as text.
template <class E>
std::string EnumToString(E value) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [name, v] : EnumNames<E>::values)
            if (v == value) return name;
    }
    return std::to_string(static_cast<int>(value));
}
}  // namespace wf
