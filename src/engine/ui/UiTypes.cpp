/*
 * Gathers the Register calls of the interface classes in one function; in Toggle, ToggleGroup and
 * VisualStateSwitcher such a call adds the class and its named fields to the global TypeRegistry.
 */
#include "engine/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VisualStateSwitcher.h"

namespace wf {

// A new class needs its own line here, since this function finds no types by itself.
void RegisterUiTypes() {
    RectTransform::Register();
    Canvas::Register();
    CanvasScaler::Register();
    CanvasGroup::Register();
    RectMask2D::Register();
    Image::Register();
    Text::Register();
    Button::Register();
    ToggleGroup::Register();
    Toggle::Register();
    Slider::Register();
    InputField::Register();
    VisualStateSwitcher::Register();
    LoopListViewItem::Register();
    LoopListView::Register();
}

}  // namespace wf
