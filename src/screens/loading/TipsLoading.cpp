/*
 * Puts a random tip from the layout's list into a text, once when the component is enabled and
 * again on each pointer press.
 */
#include "screens/loading/TipsLoading.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace wf {

void TipsLoading::RegisterType() {
    TypeRegistry::Global()
        .Register<TipsLoading>("TipsLoading")
        .Field("textTips", &TipsLoading::textTips)
        .Field("listTips", &TipsLoading::listTips);
}

void TipsLoading::ShowRandomTip() {
    Text* t = textTips.Get();
    if (!t || listTips.empty()) return;
    // The list size is passed as the upper bound, so this relies on Range leaving that bound out:
    // three tips need 0 to 2.
    t->text = listTips[static_cast<size_t>(Random::Range(0, static_cast<int>(listTips.size())))];
}

void TipsLoading::OnEnable() { ShowRandomTip(); }

void TipsLoading::Update() {
    if (Input* input = Input::Current(); input && input->PointerPressed()) ShowRandomTip();
}

}  // namespace wf
