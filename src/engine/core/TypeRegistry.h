#pragma once
// The registry of component types that templates can name, with their readable fields.
//
//   TypeRegistry::Global().Register<Cat>("Cat").Field("MovingSpeed", &Cat::MovingSpeed);

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace wf {

class Component;

struct TypeInfo {
    using FieldReader = std::function<bool(Component&, const nlohmann::json&, FieldContext&)>;
    using FieldSetter = std::function<void(Component&)>;
    // Reads a value ahead of every build when it depends on the template's text alone (nothing to
    // resolve, nothing wrong with it, nothing kept from the field's default): the setter that puts
    // it in place. Empty when the value must be read at each build.
    using FieldPreset = std::function<FieldSetter(const nlohmann::json&)>;
    struct Field {
        FieldReader read;
        FieldPreset preset;
    };
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, Field, std::less<>> fields;
};

namespace detail {
template <class M>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// Whether reading a value of the JSON's shape replaces the whole field: scalars, text and
// enumerations always; lists always (their elements start from nothing); points and colours
// only when written out in full, since a member form keeps the field's other members.
template <class M>
bool ReplacesWholeField(const nlohmann::json& j) {
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> ||
                  IsVector<M>::value)
        return true;
    else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>)
        return j.is_array();
    else if constexpr (std::is_same_v<M, Color>)
        return j.is_array() || j.is_string();
    else if constexpr (requires { typename M::WrappedValue; })
        return ReplacesWholeField<typename M::WrappedValue>(j);
    else
        return false;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        TypeInfo::Field& field = info_.fields[std::move(name)];
        field.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        field.preset = [member](const nlohmann::json& j) -> TypeInfo::FieldSetter {
            if (!detail::ReplacesWholeField<M>(j)) return {};
            M value{};
            std::vector<std::string> errors;
            bool refers = false;
            FieldContext ctx;
            ctx.errors = &errors;
            ctx.defer = [&refers](const std::string&, std::function<bool(GameObject*)>) { refers = true; };
            if (!FieldCodec<M>::Read(j, value, ctx) || refers || !errors.empty()) return {};
            return [member, value = std::move(value)](Component& c) { static_cast<T&>(c).*member = value; };
        };
        return *this;
    }
    // Accepts a field name that is read and ignored (kept by older templates).
    TypeBuilder& Ignore(std::string name) {
        info_.fields[std::move(name)].read = [](Component&, const nlohmann::json&, FieldContext&) { return true; };
        return *this;
    }
    // Takes over every field already registered for a base type.
    TypeBuilder& Inherit(std::string_view baseName);

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = types_[name];
        info.name = name;
        info.create = [] {
            auto c = std::unique_ptr<Component>(new T());
            c->LimitFramePasses(FramePassesOf<T>());
            return c;
        };
        return TypeBuilder<T>(info);
    }
    const TypeInfo* Find(std::string_view name) const;

private:
    std::map<std::string, TypeInfo, std::less<>> types_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Inherit(std::string_view baseName) {
    if (const TypeInfo* base = TypeRegistry::Global().Find(baseName))
        for (auto& [name, field] : base->fields) info_.fields.emplace(name, field);
    return *this;
}

}  // namespace wf
