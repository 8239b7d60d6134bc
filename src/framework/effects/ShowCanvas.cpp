/*
 * Records where the layout put each listed piece, then plays entry tweens that start away from
 * that pose and end on it. Awake takes the poses into rest_ and, with isMoving set, also slides
 * one element in from a side. IsShowCanvas can then be called any number of times, as each run
 * reads its end points from rest_ and not from where the pieces are now. A piece without a
 * recorded pose is skipped, so Awake has to run first.
 */
#include "framework/effects/ShowCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace wf {

// targetPosition is not registered, since Awake fills it from the layout.
void ShowCanvas::RegisterType() {
    TypeRegistry::Global()
        .Register<ShowCanvas>("ShowCanvas")
        .Field("uiElement", &ShowCanvas::uiElement)
        .Field("duration", &ShowCanvas::duration)
        .Field("isMoving", &ShowCanvas::isMoving)
        .Field("isScale", &ShowCanvas::isScale)
        .Field("isLeftOrRight", &ShowCanvas::isLeftOrRight)
        .Field("isMovingCenter", &ShowCanvas::isMovingCenter)
        .Field("ListScale", &ShowCanvas::ListScale)
        .Field("ListLeftMoving", &ShowCanvas::ListLeftMoving)
        .Field("ListRightMoving", &ShowCanvas::ListRightMoving)
        .Field("ListBotMoving", &ShowCanvas::ListBotMoving);
}

// The first pose recorded for a transform wins, so a piece named in two lists gets one entry.
// Empty handles are skipped.
void ShowCanvas::Remember(const std::vector<Handle<Transform>>& list) {
    for (auto& h : list)
        if (Transform* t = h.Get(); t && !RestOf(t)) rest_.push_back({h, t->localPosition(), t->localScale()});
}

// Null t needs the caller's own check: it would match an entry whose transform has since died.
const ShowCanvas::Rest* ShowCanvas::RestOf(const Transform* t) const {
    for (auto& r : rest_)
        if (r.t.Get() == t) return &r;
    return nullptr;
}

void ShowCanvas::Awake() {
    Log::Error("IsAction");
    // Where the layout put everything: each show animates back to it, however often it runs.
    Remember(ListScale);
    // These calls come before the move below, which would otherwise be recorded as the resting
    // place of an element that is also listed.
    Remember(ListLeftMoving);
    Remember(ListRightMoving);
    Remember(ListBotMoving);
    if (!isMoving) return;
    Transform* t = uiElement ? uiElement.Get() : &gameObject().transform();
    targetPosition = t->localPosition();
    // Only x changes. With isLeftOrRight false and a layout x of 500, the element jumps to -300
    // and travels to 500 in 2 seconds, or 2.5 with isMovingCenter.
    t->SetLocalPosition({isLeftOrRight ? OffRightX : OffLeftX, targetPosition.y, targetPosition.z});
    DOLocalMoveX(*t, targetPosition.x, isMovingCenter ? 2.5f : 2.0f)->SetTarget(t);
}

void ShowCanvas::IsShowCanvas() {
    auto slide = [this](const std::vector<Handle<Transform>>& list, bool alongX, float from, float seconds) {
        for (auto& h : list) {
            Transform* t = h.Get();
            const Rest* r = RestOf(t);
            if (!t || !r) continue;
            // A tween left from Awake or an earlier show would go on writing the position, so it
            // is stopped before the piece is put at its start.
            Tweens::Kill(t);
            // Starts from a copy of the recorded pose, so the coordinate that does not slide is
            // back at its layout value too.
            Vec3 p = r->position;
            (alongX ? p.x : p.y) = from;
            t->SetLocalPosition(p);
            (alongX ? DOLocalMoveX(*t, r->position.x, seconds) : DOLocalMoveY(*t, r->position.y, seconds))
                ->SetTarget(t);
        }
    };
    for (auto& h : ListScale) {
        Transform* t = h.Get();
        const Rest* r = RestOf(t);
        if (!t || !r) continue;
        Tweens::Kill(t);
        // OutBack carries the scale a little past the recorded one before it settles there.
        t->SetLocalScale({0, 0, 0});
        DOScale(*t, r->scale, 1.5f)->SetEase(Ease::OutBack)->SetTarget(t);
    }
    slide(ListLeftMoving, true, OffLeftX, 2.5f);
    slide(ListRightMoving, true, OffRightX, 2.5f);
    slide(ListBotMoving, false, OffBottomY, 2.0f);
}

}  // namespace wf
