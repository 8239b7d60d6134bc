/*
 * Creates game objects and hands back the component the caller goes on to set up. Rect and Fill
 * make rectangles, and Picture and Label add an image or a text to a rectangle's own object. Both
 * switch touches off, so a caller whose surface must catch them turns raycastTarget back on.
 */
#include "services/ads/HouseAdArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf {

GameObject* HouseAdArt::Canvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    // Inside this class plain Canvas names the method, so the component needs wf::.
    auto* canvas = root->AddComponent<wf::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return root;
}

RectTransform* HouseAdArt::Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    // Both anchors sit on one point, so the size delta is the size itself; in Fill they span the
    // parent and a delta of zero adds nothing.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

RectTransform* HouseAdArt::Fill(const std::string& name, Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Image* HouseAdArt::Picture(RectTransform* rect, const std::string& sprite, Color color) {
    auto* image = rect->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Text* HouseAdArt::Label(RectTransform* rect, const std::string& text, int fontSize, Color color, TextAnchor alignment) {
    auto* label = rect->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    // Without the font file the label keeps the Text component's own default.
    if (Resources::Exists(kFont)) label->font = kFont;
    return label;
}

}  // namespace wf
