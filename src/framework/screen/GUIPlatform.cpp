#include "framework/screen/GUIPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace wf {

// TODO(framework): answer from the toolkit's canvas and layout rectangle once they are in; until
// then screens have no canvas and every direct child of the screen takes part in scripted moves.
Component* GUIPlatform::FindCanvas(GameObject& /*go*/) {
    return nullptr;
}
int GUIPlatform::SortingOrder(const Component* /*canvas*/) {
    return 0;
}
void GUIPlatform::UseCamera(Component* /*canvas*/, Component* /*camera*/) {}
bool GUIPlatform::HasLayoutRect(const GameObject& /*go*/) {
    return true;
}
// Screens are laid out on the design canvas, which the window scales to fit.
Vec2 GUIPlatform::ScreenPixelSize() {
    return {1080, 1920};
}
bool GUIPlatform::BackKeyDown() {
    const Input* input = Input::Current();
    return input && input->BackPressed();
}

}  // namespace wf
