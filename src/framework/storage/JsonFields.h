#pragma once
// The two halves of a stored record's JSON form. A record lists its stored fields once, in order:
//
//   template <class V> void VisitFields(V& v) { v("CurrentLevel", CurrentLevel); v("UserName", UserName); }
//
// and the writer turns that list into members, the reader back into fields. The reader leaves a
// field whose member is missing at its current value (records from earlier versions), ignores
// members it does not know, and notes members of the wrong kind instead of failing on them.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace wf {

class JsonFieldWriter {
public:
    nlohmann::ordered_json json = nlohmann::ordered_json::object();

    void operator()(const char* name, const bool& v) { json[name] = v; }
    void operator()(const char* name, const std::string& v) { json[name] = v; }
    // Floats are written as their shortest decimal form (0.1, not 0.100000001490116).
    void operator()(const char* name, const float& v) { json[name] = ShortestDouble(v); }
    template <class T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(const char* name, const T& v) {
        json[name] = static_cast<long long>(v);
    }
    template <class T>
    void operator()(const char* name, const std::vector<T>& list) {
        auto array = nlohmann::ordered_json::array();
        for (const T& v : list) array.push_back(static_cast<long long>(v));
        json[name] = std::move(array);
    }

    static double ShortestDouble(float v) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        if (ec != std::errc{}) return v;
        *end = '\0';
        return std::strtod(buf, nullptr);
    }
};

class JsonFieldReader {
public:
    explicit JsonFieldReader(const nlohmann::json& json) : json_(json) {}
    // Members that were present but could not be read, as "name (why)".
    std::vector<std::string> problems;

    void operator()(const char* name, bool& v) {
        if (const auto* m = Member(name)) {
            if (m->is_boolean())
                v = m->get<bool>();
            else
                Problem(name, "not true or false");
        }
    }
    void operator()(const char* name, std::string& v) {
        if (const auto* m = Member(name)) {
            if (m->is_string())
                v = m->get<std::string>();
            else
                Problem(name, "not a text");
        }
    }
    void operator()(const char* name, float& v) {
        if (const auto* m = Member(name)) {
            if (!m->is_number()) {
                Problem(name, "not a number");
                return;
            }
            // A float cannot hold it: it would become infinity, then null when written back.
            const double d = m->get<double>();
            if (std::fabs(d) <= std::numeric_limits<float>::max())
                v = static_cast<float>(d);
            else
                Problem(name, "beyond a float's range");
        }
    }
    template <class T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(const char* name, T& v) {
        if (const auto* m = Member(name)) {
            if (auto i = Integer(*m))
                v = static_cast<T>(*i);
            else
                Problem(name, "not a whole number");
        }
    }
    template <class T>
    void operator()(const char* name, std::vector<T>& list) {
        const auto* m = Member(name);
        if (!m) return;
        if (!m->is_array()) {
            Problem(name, "not a list");
            return;
        }
        list.clear();
        for (const auto& e : *m) {
            if (auto i = Integer(e))
                list.push_back(static_cast<T>(*i));
            else
                Problem(name, "an entry is not a whole number; it was left out");
        }
    }

private:
    // The member, or nullptr when missing or null (both keep the field's value).
    const nlohmann::json* Member(const char* name) const {
        auto it = json_.find(name);
        if (it == json_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    static std::optional<int> Integer(const nlohmann::json& m) {
        long long i = 0;
        if (m.is_number_integer()) {
            i = m.get<long long>();
        } else if (m.is_number_float()) {
            const double d = m.get<double>();
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
            if (d != static_cast<double>(static_cast<long long>(d))) return std::nullopt;
            i = static_cast<long long>(d);
        } else {
            return std::nullopt;
        }
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    void Problem(const char* name, const char* why) { problems.push_back(std::string(name) + " (" + why + ")"); }

    const nlohmann::json& json_;
};

}  // namespace wf
