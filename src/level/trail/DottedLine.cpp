/*
 * Redraws the trail from scratch on each call: old dots go back to the pool, the end marks are
 * placed, points are sampled along the line and a pooled dot is put on each. Without a pool the
 * marks and sampled points are still updated, but no dots appear.
 */
#include "level/trail/DottedLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level/trail/DottedPool.h"

namespace wf {

namespace {

constexpr float kMinLength = 0.00001f;

void ResetMark(GameObject* mark) {
    if (!mark) return;
    mark->SetActive(false);
    mark->transform().SetLocalPosition({0, 0, 0});
    mark->transform().SetLocalScale({1, 1, 1});
}

void PlaceMark(GameObject* mark, Vec2 at, float size) {
    if (!mark) return;
    mark->transform().SetPosition(Vec3{at});
    mark->transform().SetLocalScale({size, size, size});
    mark->SetActive(true);
}

// Counter-clockwise from +y, in (0, 360]: a dot's own up axis then points along the swipe.
float AngleFromUp(Vec2 v) {
    // A swipe along +x gives atan2(-1, 0), that is -90, and so 270. The zero vector of the first
    // dot gives 360.
    float deg = std::atan2(-v.x, v.y) * kRad2Deg;
    return deg <= 0 ? deg + 360.0f : deg;
}

}  // namespace

void DottedLine::DestroyAllDots() {
    DottedPool* pool = DotPools.Get();
    for (const Handle<GameObject>& h : dots)
        if (GameObject* dot = h.Get()) {
            if (pool)
                pool->ReturnDot(dot);
            else
                dot->SetActive(false);
        }
    ResetMark(HeadLine.Get());
    ResetMark(EndLine.Get());
    // Forgetting the handles keeps a second call from returning the same dots twice.
    dots.clear();
}

void DottedLine::DrawDottedLine(Vec2 start, Vec2 end) {
    DestroyAllDots();
    positions.clear();
    Vec2 along = end - start;
    float d = along.Length();
    Vec2 u = d > kMinLength ? along / d : Vec2{};

    PlaceMark(HeadLine.Get(), start, HeadSize);
    PlaceMark(EndLine.Get(), end, HeadSize);

    // Without a direction (a swipe shorter than kMinLength) or a step there is nothing to walk along.
    if (u == Vec2{}) return;
    // Written as a negation so that a NaN Delta is refused too; a step of 0 would never reach the
    // end of the loop below.
    if (!(Delta > 0)) {
        if (!warnedDelta_) Log::Warning(Str("DottedLine ", name(), ": Delta must be above 0, no dots drawn"));
        warnedDelta_ = true;
        return;
    }
    // Each point is measured from start, so rounding errors do not add up from dot to dot. The end
    // itself is left out: length 1 with Delta 0.25 gives points at 0, 0.25, 0.5 and 0.75.
    for (int i = 0;; ++i) {
        Vec2 p = start + u * (Delta * static_cast<float>(i));
        if (!((p - start).Length() < d)) break;
        positions.push_back(p);
    }

    DottedPool* pool = DotPools.Get();
    if (!pool) return;
    for (size_t i = 0; i < positions.size(); ++i) {
        GameObject* dot = pool->GetDot();
        if (!dot) break;
        Transform& t = dot->transform();
        // The first dot sits under the start mark, so it is kept invisible.
        t.SetLocalScale(i == 0 ? Vec3{0, 0, 0} : Vec3{DotSizeX, DotSizeY, 1});
        t.SetParent(&transform(), true);
        dot->SetActive(true);
        t.SetPosition(Vec3{positions[i]});
        t.SetRotationZ(AngleFromUp(positions[i] - positions[0]));
        dots.emplace_back(dot);
    }
}

}  // namespace wf
