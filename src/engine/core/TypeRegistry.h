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

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace wf {

class Component;

struct TypeInfo {
    using FieldReader = std::function<bool(Component&, const nlohmann::json&, FieldContext&)>;
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldReader, std::less<>> fields;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        info_.fields[std::move(name)] = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // Accepts a field name that is read and ignored (kept by older templates).
    TypeBuilder& Ignore(std::string name) {
        info_.fields[std::move(name)] = [](Component&, const nlohmann::json&, FieldContext&) { return true; };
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
        for (auto& [name, reader] : base->fields) info_.fields.emplace(name, reader);
    return *this;
}

}  // namespace wf
