#include "puzzle/objects/MyObjectBehaviour.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {

void MyObjectBehaviour::Awake() { delay = Random::Range(2.1f, 5.1f); }

bool MyObjectBehaviour::IsContainRope(const RopeParent* rope) const {
    return std::any_of(MyListRopes.begin(), MyListRopes.end(), [&](const Handle<RopeParent>& r) { return r == rope; });
}

void MyObjectBehaviour::GetAllMySprite() {
    MyListSprite.clear();
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        MyListSprite.emplace_back(s->gameObject().name(), s->sortingOrder);
}

void MyObjectBehaviour::ResetAllMySprite() {
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        for (const MyRenderData& d : MyListSprite)
            if (d.SpriteName == s->gameObject().name()) {
                s->sortingOrder = d.SortingOrder;
                break;
            }
}

}  // namespace wf
