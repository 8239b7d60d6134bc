/*
 * Starts entry tweens and animator states on screen pieces, passing over handles whose object is
 * gone. Each tween is tagged with the transform it moves, and that tag lets the next call find and
 * finish it before starting another.
 */
#include "screens/ScreenMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace wf::ScreenMotion {

void GrowIn(const std::vector<Handle<GameObject>>& pieces, float seconds) {
    for (const auto& piece : pieces)
        if (GameObject* o = piece.Get()) {
            Transform& t = o->transform();
            Tweens::Kill(&t, true);
            t.SetLocalScale({0, 0, 0});
            // The end scale is a fixed 1, not the scale the piece had before. The target set here
            // is what Kill looks for on the next call.
            DOScale(t, 1.0f, seconds)->SetEase(Ease::InOutBack)->SetTarget(&t);
        }
}

void PlayShow(const std::vector<Handle<Animator>>& animators) {
    for (const auto& animator : animators)
        if (Animator* a = animator.Get()) {
            a->Rebind();
            a->Play("Show");
        }
}

void SlideIn(const std::vector<Handle<GameObject>>& pieces, Vec3 offset, float seconds) {
    for (const auto& piece : pieces)
        if (GameObject* o = piece.Get()) {
            Transform& t = o->transform();
            // Completed first, so a slide cut short leaves the piece at its place.
            Tweens::Kill(&t, true);
            // Read only after the Kill above. With a place of y 100 and an offset of -2220 the
            // piece starts at -2120; a place read in mid-slide, say -1000, would become its new
            // resting point.
            const Vec3 place = t.localPosition();
            t.SetLocalPosition(place + offset);
            DOLocalMove(t, place, seconds)->SetEase(Ease::OutQuad)->SetTarget(&t);
        }
}

void PopIn(GameObject* piece, float seconds) {
    if (!piece) return;
    // Activated before the tween starts, so a piece hidden until now can be passed in directly.
    piece->SetActive(true);
    Transform& t = piece->transform();
    Tweens::Kill(&t, true);
    t.SetLocalScale({0, 0, 0});
    DOScale(t, 1.0f, seconds)->SetEase(Ease::OutBack)->SetTarget(&t);
}

}  // namespace wf::ScreenMotion
