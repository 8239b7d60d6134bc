#pragma once
// Lays a rope's chain: segments along its polyline, each hinged to the previous one, and the end
// segments hinged to the bodies the rope hangs between.

#include <string>

#include "engine/core/Math.h"

namespace wf {

class Rope;
class Rigidbody2D;
class GameObject;

class RopeBuilder {
public:
    // Rebuilds every segment and joint of the rope from its current settings. A rope that would
    // need more than ContentLimits::kMaxSegmentsPerRope segments is left without any (error line).
    static void UpdateRope(Rope& rope);
    // How many segments UpdateRope would lay along the rope's nodes (a double: a rope between
    // far-apart ends needs more than an int holds); 0 without segment templates.
    static double PlannedSegments(const Rope& rope);
    // Destroys every child of the rope at once.
    static void DestroyChildren(Rope& rope);
    // Hinges segment to previousSegment, half a segment from each centre, limits centred on dtheta.
    static void AddJoint(Rope& rope, float dtheta, float segmentHeight, Rigidbody2D* previousSegment,
                         GameObject& segment);
    // Hinges (or unhinges) the first and last segment to FirstHang and LastHang.
    static void UpdateEndsJoints(Rope& rope);

    // Segments for a length under the rope's overflow mode; halves round to even under Round.
    // Not finite or not above 0 gives 0; beyond an int's range it saturates.
    static int SegmentCount(double quotient, int overflowMode);
    // World height of a segment template's picture (its collider when it has no picture).
    static float TemplateHeight(const std::string& templatePath, float* localScaleY = nullptr);
};

}  // namespace wf
