/*
 * Evaluates a keyed curve and reads one from JSON. The constructor sorts the keys, and Duration
 * and Evaluate rely on that order to find the ends and the segment around a time. Read checks the
 * whole list before it builds a curve through the same constructor.
 */
#include "framework/screen/AnimationCurve.h"

#include <algorithm>
#include <string>

namespace wf {

// The sort is stable, so keys sharing a time keep their given order; between the ends of the curve
// such a pair makes a step.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Equal slopes at both ends reduce the cubic to a line: (0, 1) to (0.5, 0) gives -2. Equal times
// get slope 0 to avoid dividing by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Duration() const {
    return keys_.size() < 2 ? 0 : keys_.back().time - keys_.front().time;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than t. The two returns above ensure that it exists and has a key
    // before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, hence the factor dt. From value 1 at 0 to value 0 at 0.3 with
    // flat tangents, t = 0.075 gives s = 0.25 and a value of about 0.84.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * k0.outTangent +
           (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * dt * k1.inTangent;
}

// On failure out keeps its old curve. An empty list is accepted and gives a curve without keys.
bool FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of curve keys [time, value, in tangent, out tangent]");
        return false;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        const bool ok =
            k.is_array() && (k.size() == 2 || k.size() == 4) &&
            std::all_of(k.begin(), k.end(), [](const nlohmann::json& n) { return n.is_number(); });
        if (!ok) {
            ctx.Error("curve key " + std::to_string(i) + " is not [time, value] or [time, value, in, out]");
            return false;
        }
        // A key of two numbers keeps zero tangents, so the curve is flat as it passes through it.
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace wf
