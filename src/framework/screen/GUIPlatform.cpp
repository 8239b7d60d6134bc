#include "framework/screen/GUIPlatform.h"

#include "engine/core/GameObject.h"

namespace wf {

// TODO(framework): answer from the canvas, layout rectangle, window and input of the engine
// toolkit once they are in; until then screens have no canvas and take the design canvas size.
Component* GUIPlatform::FindCanvas(GameObject& /*go*/) { return nullptr; }
int GUIPlatform::SortingOrder(const Component* /*canvas*/) { return 0; }
void GUIPlatform::UseCamera(Component* /*canvas*/, Component* /*camera*/) {}
bool GUIPlatform::HasLayoutRect(const GameObject& /*go*/) { return true; }
Vec2 GUIPlatform::ScreenPixelSize() { return {1080, 1920}; }
bool GUIPlatform::BackKeyDown() { return false; }

}  // namespace wf
