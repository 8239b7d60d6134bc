#pragma once
// Reads the members of one remote-configuration object into fields by name. A member that is
// missing leaves the field's default; a member of the wrong type leaves it too, with a log line
// naming the member; members without a field are never looked at.

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace wf {

class ConfigReader {
  public:
    ConfigReader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

    template <class T>
    void operator()(const char* name, T& field) const {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) return void(field = it->template get<bool>());
            Wrong(name, "true or false");
        } else if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer()) return void(field = it->template get<T>());
            // 8.0 is an integer written by a tool that knows only numbers.
            if (it->is_number_float() && it->template get<double>() == static_cast<double>(static_cast<T>(it->template get<double>())))
                return void(field = static_cast<T>(it->template get<double>()));
            Wrong(name, "a whole number");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (it->is_number()) return void(field = it->template get<T>());
            Wrong(name, "a number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (it->is_string()) return void(field = it->template get<std::string>());
            Wrong(name, "a text");
        } else {
            // A nested record: replaced whole, never merged into the default.
            if (!it->is_object()) return Wrong(name, "an object");
            T fresh{};
            fresh.Read(ConfigReader(*it, where_ + "." + name));
            field = std::move(fresh);
        }
    }

    const nlohmann::json& object() const { return object_; }
    const std::string& where() const { return where_; }

  private:
    void Wrong(const char* name, const char* expected) const {
        Log::Error(Str("ParseConfig: ", where_, ".", name, " is not ", expected, "; its default is kept"));
    }

    const nlohmann::json& object_;
    std::string where_;
};

}  // namespace wf
