/*
 * Turns one event parameter into text, with a separate overload for each alternative of the
 * variant; a parameter without a value becomes an empty string.
 */
#include "services/analytics/EventData.h"

#include <cstdio>

namespace wf {

std::string EventValueText(const EventValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(float v) const { return Decimal(v); }
        std::string operator()(double v) const { return Decimal(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        static std::string Decimal(double v) {
            // 32 bytes hold the longest result, about 22 characters with sign and exponent.
            // Fifteen digits show a float's rounding: 0.1f gives 0.100000001490116.
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", v);
            for (char* c = text; *c; ++c)
                if (*c == ',') *c = '.';  // whatever the locale
            return text;
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace wf
