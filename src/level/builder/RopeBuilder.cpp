/*
 * Turns a rope's node polyline into a chain of segment objects under the rope's transform.
 * UpdateRope drops the old children, checks the planned count against the limit, lays segments
 * piece by piece with a joint back to the previous one, and leaves the two ends to
 * UpdateEndsJoints. That call has to come last, because it finds the end segments as first and
 * last child and tells the last segment's hinges apart by their order. Spacing comes from the
 * first template's measured height, which is cached per path.
 */
#include "level/builder/RopeBuilder.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/diagram/ContentLimits.h"
#include "puzzle/rope/Rope.h"

namespace wf {

namespace {
// The count as a double, so that a huge quotient is not squeezed into an int.
double Count(double q, int overflowMode) {
    // Also catches the infinity or NaN that a zero spacing produces, and negative quotients.
    // Otherwise 2.6 gives 2 under Shrink, 3 under Extend and 3 by default, while 2.5 gives 2 by
    // default.
    if (!std::isfinite(q) || q <= 0) return 0;
    switch (static_cast<LineOverflowMode>(overflowMode)) {
        case LineOverflowMode::Shrink: return std::trunc(q);
        case LineOverflowMode::Extend: return std::ceil(q);
        default: return std::nearbyint(q);  // the default rounding mode: halves to even
    }
}

// Measured in the x-y plane only; z is ignored. The coordinates are widened before subtracting, so
// far-apart nodes do not overflow a float.
double Length(const Vec3& p, const Vec3& q) {
    return std::hypot(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
}
}  // namespace

// Compares as a double before casting, since converting an out-of-range double to int is
// undefined.
int RopeBuilder::SegmentCount(double q, int overflowMode) {
    const double n = Count(q, overflowMode);
    return n >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(n);
}

double RopeBuilder::PlannedSegments(const Rope& rope) {
    if (rope.SegmentsPrefabs.empty()) return 0;
    // Same spacing as in UpdateRope, so both round the same quotients. A height of 0.5 with
    // overlapFactor -0.2 gives 0.4: negative factors push segments together, positive ones leave
    // gaps.
    const double t = TemplateHeight(rope.SegmentsPrefabs[0].path) * (1 + rope.overlapFactor);
    double total = 0;
    // Rounds per piece, not over the whole length, because UpdateRope fills each piece separately.
    // Writing k + 1 < size avoids the unsigned wrap of size() - 1 on an empty node list.
    for (size_t k = 0; k + 1 < rope.nodes.size(); ++k)
        total += Count(Length(rope.nodes[k], rope.nodes[k + 1]) / t, static_cast<int>(rope.OverflowMode));
    return total;  // a rope too short for one still gets one; that one is not counted here
}

float RopeBuilder::TemplateHeight(const std::string& path, float* localScaleY) {
    struct Measure {
        float height = 0;
        float scaleY = 1;
    };
    // Lives as long as the program: a template changed under the same path keeps its first
    // measurement.
    static std::map<std::string, Measure> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Measure m;
        // Built inactive, measured, and thrown away at once: nothing of it runs.
        GameObject* holder = GameObject::Create("[RopeSegmentMeasure]");
        holder->SetActive(false);
        if (GameObject* seg = TemplateLibrary::Current().Instantiate(path, &holder->transform())) {
            m.scaleY = seg->transform().localScale().y;
            if (auto* sprite = seg->GetComponentInChildren<SpriteRenderer>(true)) {
                m.height = sprite->bounds().size().y;
            } else if (auto* box = seg->GetComponentInChildren<BoxCollider2D>(true)) {
                // The box size is in local units, hence the scale; fabs keeps a mirrored template
                // from giving a negative height.
                m.height = box->size.value().y * std::fabs(seg->transform().lossyScale().y);
            }
        }
        DestroyImmediate(holder);
        // A template that could not be instantiated ends up here too. The fallback is cached as
        // well, so the warning appears once per path, and the spacing does not start from a zero
        // height.
        if (m.height <= 0) {
            Log::Warning(Str("Rope segment \"", path, "\" has no picture or collider to measure; using 0.25"));
            m.height = 0.25f;
        }
        it = cache.emplace(path, m).first;
    }
    if (localScaleY) *localScaleY = it->second.scaleY;
    return it->second.height;
}

void RopeBuilder::DestroyChildren(Rope& rope) {
    // A copy, because destroying a child changes the transform's own list during the loop.
    auto children = rope.transform().children();
    for (Transform* c : children) DestroyImmediate(&c->gameObject());
}

void RopeBuilder::AddJoint(Rope& rope, float dtheta, float segmentHeight, Rigidbody2D* previousSegment,
                           GameObject& segment) {
    auto* hinge = segment.AddComponent<HingeJoint2D>();
    hinge->connectedBody.Reset(previousSegment);
    hinge->autoConfigureConnectedAnchor = false;
    // Segments are turned so that local +y points along the rope: this is the near end of the new
    // segment, and the connected anchor is the far end of the previous one. Both are in local
    // units, so segmentHeight must already be divided by the template's scale.
    hinge->anchor = {0, -segmentHeight / 2};
    hinge->connectedAnchor = {0, segmentHeight / 2};
    if (rope.useBendLimit) {
        hinge->useLimits = true;
        // With dtheta 30 and bendLimit 45 the joint may turn from -15 to 75 degrees, so a corner
        // in the polyline is not counted as bending.
        hinge->lowerAngle = dtheta - static_cast<float>(rope.bendLimit);
        hinge->upperAngle = static_cast<float>(rope.bendLimit) + dtheta;
    }
    if (rope.BreakableJoints) hinge->breakForce = rope.BreakForce;
}

void RopeBuilder::UpdateRope(Rope& rope) {
    // Comes before the checks, so an early return leaves the rope without segments instead of with
    // outdated ones.
    DestroyChildren(rope);
    if (rope.SegmentsPrefabs.empty()) {
        Log::Warning("Rope Segments Prefabs is Empty");
        return;
    }
    if (const double planned = PlannedSegments(rope); planned > ContentLimits::kMaxSegmentsPerRope) {
        Log::Error(Str("Rope \"", rope.gameObject().name(), "\" would need ", planned, " segments (at most ",
                       ContentLimits::kMaxSegmentsPerRope, "); it is left without any"));
        return;
    }
    float firstScaleY = 1;
    // The first template sets the spacing for the whole rope, even where another template is
    // picked.
    const float t = TemplateHeight(rope.SegmentsPrefabs[0].path, &firstScaleY) * (1 + rope.overlapFactor);
    const int templates = static_cast<int>(rope.SegmentsPrefabs.size());
    int n = 0;
    Rigidbody2D* previous = nullptr;
    // Direction of the previous piece in radians.
    double c = 0;
    rope.roundRobinIndex = 0;
    for (size_t k = 0; k + 1 < rope.nodes.size(); ++k) {
        Vec3 p = rope.nodes[k], q = rope.nodes[k + 1];
        double a = std::atan2(static_cast<double>(q.y) - p.y, static_cast<double>(q.x) - p.x);
        double length = Length(p, q);
        int count = SegmentCount(length / t, static_cast<int>(rope.OverflowMode));
        // Applies only on the last piece, when no earlier piece has placed a segment; nodes that
        // practically coincide still get none.
        if (count == 0 && n == 0 && k + 2 == rope.nodes.size() && length > 1e-4) {
            // Too short for one segment: one still ties the ends together, else the piece would
            // hang from nothing and fall at once.
            Log::Warning(Str("Rope \"", rope.gameObject().name(), "\" is shorter than one segment; laying one"));
            count = 1;
        }
        double beta = (a - c) * kRad2Deg;
        // Both directions lie within -180 to 180 degrees, so one correction is enough. Going from
        // -170 to 170 gives 340, which becomes the real turn of -20.
        if (beta < -180) beta += 360;
        if (beta > 180) beta -= 360;
        for (int i = 0; i < count; ++i) {
            int index;
            if (rope.SegmentsMode == SegmentSelectionMode::Random) {
                index = Random::Range(0, templates);
            } else {
                // Advances before use, so three templates are laid in the order 1, 2, 0, 1; a
                // single template stays at 0.
                rope.roundRobinIndex = (rope.roundRobinIndex + 1) % templates;
                index = rope.roundRobinIndex;
            }
            GameObject* seg = TemplateLibrary::Current().Instantiate(rope.SegmentsPrefabs[index].path, &rope.transform());
            // Neither n nor previous moves on, so names stay consecutive and the next segment is
            // hinged to the last one actually placed.
            if (!seg) continue;
            seg->SetName(Str("Segment_", n));
            // Centre of the i-th slot, counted from the start of the piece: spacing 0.4 gives 0.2,
            // 0.6, 1.0.
            float along = t * (static_cast<float>(i) + 0.5f);
            seg->transform().SetLocalPosition(
                {p.x + along * static_cast<float>(std::cos(a)), p.y + along * static_cast<float>(std::sin(a)), 0});
            // The template's height runs along its local y, so a piece pointing along +x needs -90
            // degrees.
            seg->transform().SetLocalRotationZ(static_cast<float>(a * kRad2Deg) - 90.0f);
            if (rope.EnablePhysics) {
                auto* body = seg->GetComponent<Rigidbody2D>();
                if (!body) body = seg->AddComponent<Rigidbody2D>();
                // The first segment has nothing before it and gets no chain joint. Only the first
                // segment of a piece carries the corner angle; the rest continue straight.
                // Dividing by the scale turns the spacing into local units: 0.4 at scale 0.5 is
                // 0.8.
                if (n > 0)
                    AddJoint(rope, i == 0 ? static_cast<float>(beta) : 0.0f, t / firstScaleY, previous, *seg);
                previous = body;
            }
            ++n;
        }
        c = a;
    }
    UpdateEndsJoints(rope);
}

namespace {
// Hinges an end segment at the rope-local anchor to the hung body (or the world).
void HangEnd(Rope& rope, GameObject& segment, HingeJoint2D& hinge, Vec2 anchor, Rigidbody2D* hung) {
    Vec3 w = rope.transform().TransformPoint({anchor.x, anchor.y, 0});
    hinge.autoConfigureConnectedAnchor = false;
    // Without a body the joint is tied to the world, so the connected anchor stays a world point;
    // with one it is replaced below by the same point in that body's space.
    hinge.connectedAnchor = w.xy();
    hinge.anchor = segment.transform().InverseTransformPoint(w).xy();
    hinge.connectedBody.Reset(hung);
    if (hung) hinge.connectedAnchor = hung->transform().InverseTransformPoint(w).xy();
}

// Leaves out hinges that are being destroyed or no longer alive, so that a position in the result
// counts live hinges only.
std::vector<HingeJoint2D*> Hinges(GameObject& g) {
    std::vector<HingeJoint2D*> out;
    g.GetComponents(out);
    std::vector<HingeJoint2D*> alive;
    for (auto* h : out)
        if (!h->gameObject().IsDestroying() && h->Alive()) alive.push_back(h);
    return alive;
}
}  // namespace

void RopeBuilder::UpdateEndsJoints(Rope& rope) {
    auto& children = rope.transform().children();
    if (children.empty()) return;
    GameObject& first = children.front()->gameObject();
    if (rope.EnablePhysics && rope.HangFirstSegment) {
        auto hinges = Hinges(first);
        // The first segment has no chain joint, so its front hinge is the end hinge; reusing it
        // keeps repeated calls from piling up hinges.
        HingeJoint2D* h = hinges.empty() ? first.AddComponent<HingeJoint2D>() : hinges.front();
        HangEnd(rope, first, *h, rope.FirstSegmentConnectionAnchor, rope.FirstHang.Get());
    } else if (auto hinges = Hinges(first); !hinges.empty()) {
        DestroyImmediate(hinges.front());
    }
    GameObject& last = rope.transform().children().back()->gameObject();
    // Read after the first segment is dealt with, because in a rope of one segment both ends are
    // the same object and the hinge just added there must be counted.
    auto hinges = Hinges(last);
    if (rope.EnablePhysics && rope.HangLastSegment) {
        // Hinge 0 is the chain joint, or the first end's hinge in a rope of one segment. The last
        // end's hinge is therefore the second, added if it is not there yet.
        HingeJoint2D* h = hinges.size() >= 2 ? hinges[1] : last.AddComponent<HingeJoint2D>();
        HangEnd(rope, last, *h, rope.LastSegmentConnectionAnchor, rope.LastHang.Get());
    } else {
        // Starts at 1 to keep the joint that holds the segment to the chain.
        for (size_t i = 1; i < hinges.size(); ++i) DestroyImmediate(hinges[i]);
    }
}

}  // namespace wf
