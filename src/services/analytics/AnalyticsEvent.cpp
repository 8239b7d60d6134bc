#include "services/analytics/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace wf {

std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::ordered_json j;
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(timeMs % 1000));
    j["time"] = stamp;
    j["target"] = target;
    j["name"] = name;
    auto& p = j["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    p[key] = nullptr;
                else
                    p[key] = v;
            },
            value);
    }
    // Names and texts come from the game and the advert network: never let a bad byte stop a line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace wf
