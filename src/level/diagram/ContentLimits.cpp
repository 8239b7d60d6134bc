/*
 * Checks numbers taken from a diagram against the fixed limits and answers with a sentence for the
 * designer, or nullopt when they pass. Both ends of a range are allowed.
 */
#include "level/diagram/ContentLimits.h"

#include <cmath>

#include "engine/core/Log.h"

namespace wf {
namespace {
// Written so that NaN is outside every range.
bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

std::optional<std::string> ContentLimits::GeometryProblem(const Geometry& g) {
    // An unreadable attribute holds 0, which would pass the range test below, so it has to be
    // reported first.
    if (!g.Unreadable.empty()) {
        std::string list;
        for (const auto& u : g.Unreadable) list += (list.empty() ? "" : ", ") + u;
        return Str("geometry ", list, g.Unreadable.size() > 1 ? " are not numbers" : " is not a number");
    }
    for (auto [name, v] : {std::pair{"x", g.X}, std::pair{"y", g.Y}})
        if (!Within(v, -kMaxCoordinate, kMaxCoordinate))
            return Str("geometry ", name, " ", v, " is outside the map (at most ", kMaxCoordinate,
                       " pixels either way)");
    return std::nullopt;
}

std::optional<std::string> ContentLimits::SizeProblem(const Geometry& g, float scaleFactor) {
    for (auto [name, v] : {std::pair{"width", g.Width}, std::pair{"height", g.Height}})
        if (!Within(v, kMinSize, kMaxSize))
            return Str(name, " ", v, " is outside ", kMinSize, "..", kMaxSize, " pixels");
    if (!Within(scaleFactor, kMinScaleFactor, kMaxScaleFactor))
        return Str("scale gives the size factor ", scaleFactor, ", outside ", kMinScaleFactor, "..", kMaxScaleFactor);
    // Size and factor can each be in range while their product is not: width 3000 with factor 6
    // gives 6 * 3000 / 150 = 120, over the limit of 100. The factor is positive by now, so testing
    // the longer side covers both axes.
    const float largest = scaleFactor * std::max(g.Width, g.Height) / 150.0f;
    if (!Within(largest, 0, kMaxPieceScale))
        return Str("the piece would be ", largest, " times its normal size (at most ", kMaxPieceScale, ")");
    return std::nullopt;
}

std::optional<std::string> ContentLimits::SpeedProblem(float speed) {
    if (!Within(speed, -kMaxSpeed, kMaxSpeed))
        return Str("speed ", speed, " is outside -", kMaxSpeed, "..", kMaxSpeed);
    return std::nullopt;
}

}  // namespace wf
