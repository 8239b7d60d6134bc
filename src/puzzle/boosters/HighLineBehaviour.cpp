/*
 * Runs one pooled marker through its cycle: Init places, shows and grows it, Update keeps it near
 * its target, and Release stops the growth and hides it for reuse.
 */
#include "puzzle/boosters/HighLineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace wf {

void HighLineBehaviour::Init(GameObject* target) {
    tarGet.Reset(target);
    Transform& t = transform();
    t.SetLocalScale({0, 0, 0});
    if (target) t.SetPosition(target->transform().position());
    gameObject().SetActive(true);
    DOScale(t, endScale, 0.5f)->SetEase(Ease::OutBack)->SetTarget(&t);
    isInited = true;
}

void HighLineBehaviour::Release() {
    Tweens::Kill(&transform());
    transform().SetLocalScale({0, 0, 0});
    tarGet.Reset();
    isInited = false;
    gameObject().SetActive(false);
}

void HighLineBehaviour::Update() {
    GameObject* target = tarGet.Get();
    if (!isInited || !target) return;
    Vec3 p = transform().position(), q = target->transform().position();
    float dx = p.x - q.x, dy = p.y - q.y;
    // Moves of up to 0.25 units are ignored: an offset of (0.2, 0.1) gives 0.05 against 0.0625 and
    // stays, (0.2, 0.2) gives 0.08 and jumps.
    if (dx * dx + dy * dy > 0.25f * 0.25f) transform().SetPosition({q.x, q.y, p.z});
}

}  // namespace wf
