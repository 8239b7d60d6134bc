#pragma once
// The settings of one rope: its segment templates, the bodies at its two ends and how the chain
// of hinged segments is laid between them. The level builder lays the chain (RopeBuilder).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class Rigidbody2D;

enum class SegmentSelectionMode : int { RoundRobin = 0, Random = 1 };
enum class LineOverflowMode : int { Round = 0, Shrink = 1, Extend = 2 };

template <>
struct EnumNames<SegmentSelectionMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, SegmentSelectionMode> values[] = {
        {"RoundRobin", SegmentSelectionMode::RoundRobin}, {"Random", SegmentSelectionMode::Random}};
};
template <>
struct EnumNames<LineOverflowMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, LineOverflowMode> values[] = {
        {"Round", LineOverflowMode::Round}, {"Shrink", LineOverflowMode::Shrink}, {"Extend", LineOverflowMode::Extend}};
};

class Rope : public Component {
public:
    std::vector<TemplateRef> SegmentsPrefabs;
    Handle<Rigidbody2D> FirstHang;
    Handle<Rigidbody2D> LastHang;
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int bendLimit = 45;
    bool HangFirstSegment = false;
    Vec2 FirstSegmentConnectionAnchor{};
    Vec2 LastSegmentConnectionAnchor{};
    bool HangLastSegment = false;
    bool BreakableJoints = false;
    float BreakForce = 100;
    float overlapFactor = 0;
    std::vector<Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
    bool EnablePhysics = true;

    // Round-robin position kept across the whole rope while it is laid.
    int roundRobinIndex = 0;
};

// Same fields; nothing builds it, kept so that templates naming it still read.
class SpiderRope : public Rope {};

}  // namespace wf
