/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Changes from code and from the pointer meet in Set, which clamps, stores, updates the
 * visuals and then tells listeners. Pointer positions are first turned into a fraction of the area
 * the handle moves in, and normalizedValue turns the stored value back into such a fraction for
 * drawing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace wf {

template <>
struct EnumNames<SliderDirection> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
};

void Slider::Register() {
    auto b = TypeRegistry::Global().Register<Slider>("Slider");
    RegisterSelectableFields(b)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
}

void Slider::Awake() {
    Selectable::Awake();
    // The registered fields point straight at the members and bypass Set, so the starting value is
    // clamped here, without telling listeners.
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits are sorted because std::clamp needs the lower one first, while a range may run
    // from high to low.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Setting the present value again fits it to the new limits; a value of 5 under a new range of
    // 0 to 3 becomes 3, and listeners hear of it.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    bool changed = c != value_;
    value_ = c;
    // The visuals are updated even when the value stays the same, since a new range moves its
    // fraction: 1 fills a range of 0 to 1 but only half of 0 to 2. Listeners come last, so they
    // see the finished state.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. A reversed range works as it is: 7.5 from 10 to 0
    // gives −2.5 / −10 = 0.25.
    if (std::fabs(maxValue_ - minValue_) < 1e-9f) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Replaces only the coordinate along the slider, so the anchors across it keep what the layout
    // gave them.
    auto set = [axis](Vec2 v, float f) {
        if (axis == 0)
            v.x = f;
        else
            v.y = f;
        return v;
    };
    if (auto* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // The fill grows from the end where the value is lowest: at t = 0.25 it spans 0 to 0.25,
        // or 0.75 to 1 when reversed.
        if (reverse)
            fill->SetAnchors(set(lo, 1 - t), set(hi, 1));
        else
            fill->SetAnchors(set(lo, 0), set(hi, t));
    }
    if (auto* handle = handleRect.Get()) {
        // Both anchors meet at one point along the axis, so the handle's length there comes from
        // its sizeDelta alone.
        float at = reverse ? 1 - t : t;
        handle->SetAnchors(set(handle->anchorMin(), at), set(handle->anchorMax(), at));
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // The handle moves within its parent's area (the fill area), else within the slider itself.
    RectTransform* area = nullptr;
    if (auto* handle = handleRect.Get()) area = handle->parentRect();
    if (!area)
        if (auto* fill = fillRect.Get()) area = fill->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 local;
    // With no area, or no local position for the pointer, the value stays as it was.
    if (!area || !e.LocalPosition(*area, local)) return;
    UiRect r = area->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Local points are measured from the pivot, so the rectangle's own start is subtracted first.
    // With width 200 and a centred pivot, r.x is −100 and a point at 50 gives 150 / 200 = 0.75. An
    // area without extent gives 0.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press first; the value then jumps to the pointer without waiting for a
    // drag.
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    FollowPointer(e);
}

// Nothing is prepared here because each drag event works out the value from the pointer's position
// alone, not from where the drag began.
void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace wf
