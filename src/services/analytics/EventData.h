#pragma once
// The parameters of one analytics event, in the order they were given.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wf {

// std::monostate is a parameter without a value (skipped by the senders with a warning).
using EventValue = std::variant<std::monostate, int, long long, float, double, bool, std::string>;
using EventData = std::vector<std::pair<std::string, EventValue>>;

// The value as text: decimals with a point, booleans as True/False.
std::string EventValueText(const EventValue& value);

}  // namespace wf
