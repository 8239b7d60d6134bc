#pragma once
// A curve from time to value through keys with tangents (cubic Hermite between keys, flat
// before the first key and after the last). Templates write it as a list of keys:
//   [[0, 1], [0.3, 0]]  or  [[0, 1, 0, -2], ...]  (time, value, in tangent, out tangent)

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace wf {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;
    size_t length() const { return keys_.size(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Time of the last key minus time of the first (0 with fewer than two keys).
    float Duration() const;

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx);
};

}  // namespace wf
