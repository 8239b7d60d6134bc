/*
 * Lays two copies of a name side by side and scrolls them in a loop when the name is wider than
 * this object's frame. SetSongNameAndInit measures and places the copies; until it has succeeded,
 * Update does nothing.
 */
#include "framework/effects/MovingTextHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace wf {

void MovingTextHelper::RegisterType() {
    TypeRegistry::Global()
        .Register<MovingTextHelper>("MovingTextHelper")
        .Field("songName", &MovingTextHelper::songName)
        .Field("text1", &MovingTextHelper::text1)
        .Field("text2", &MovingTextHelper::text2)
        .Field("offSetBetween2Text", &MovingTextHelper::offSetBetween2Text);
}

void MovingTextHelper::SetSongNameAndInit(const std::string& name) {
    songName = name;
    Text* a = text1.Get();
    Text* b = text2.Get();
    if (!a || !b) return;
    a->text = name;
    b->text = name;
    // Measured after the new text is set, since it is both the second copy's offset and the wrap
    // distance.
    textWidth = a->preferredWidth();
    v2Text1 = {0, 0};
    v2Text2 = {textWidth, 0};
    if (RectTransform* r = a->rectTransform()) r->SetAnchoredPosition(v2Text1);
    if (RectTransform* r = b->rectTransform()) r->SetAnchoredPosition(v2Text2);
    const RectTransform* frame = gameObject().GetComponent<RectTransform>();
    // A name exactly as wide as the frame, or an object without a RectTransform, does not scroll.
    bNeedScroll = frame && textWidth > frame->size().x;
    b->gameObject().SetActive(bNeedScroll);
    bInitDone = true;
}

void MovingTextHelper::Update() {
    if (!bInitDone || !bNeedScroll) return;
    Text* a = text1.Get();
    Text* b = text2.Get();
    if (!a || !b) return;
    for (auto [text, pos] : {std::pair{a, &v2Text1}, std::pair{b, &v2Text2}}) {
        pos->x -= 1;
        // At width 300 the first copy runs from 0 to -300; the next frame puts it at 300 while the
        // second is at -1.
        if (pos->x < -textWidth) pos->x = textWidth;
        if (RectTransform* r = text->rectTransform()) r->SetAnchoredPosition(*pos);
    }
}

}  // namespace wf
