/*
 * Answers the screen code's questions by passing them to the canvas, layout and input classes.
 * Callers handle canvases as plain Component pointers, and the cast back to Canvas happens here.
 */
#include "framework/screen/GUIPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wf {

Component* GUIPlatform::FindCanvas(GameObject& go) {
    return go.GetComponentInChildren<Canvas>(true);
}

int GUIPlatform::SortingOrder(const Component* canvas) {
    // The cast gives nullptr for a null pointer as well as for another component type, so both
    // answer 0.
    const auto* c = dynamic_cast<const Canvas*>(canvas);
    return c ? c->sortingOrder : 0;
}

void GUIPlatform::UseCamera(Component* canvas, Component* camera) {
    auto* c = dynamic_cast<Canvas*>(canvas);
    if (!c) return;
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera.Reset(camera);
}

bool GUIPlatform::HasLayoutRect(const GameObject& go) {
    return go.GetComponent<RectTransform>() != nullptr;
}

Vec2 GUIPlatform::ScreenPixelSize() {
    return UiSystem::ScreenSizeOrDefault();
}

bool GUIPlatform::BackKeyDown() {
    const Input* input = Input::Current();
    return input && input->BackPressed();
}

}  // namespace wf
