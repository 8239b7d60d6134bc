/*
 * Has the loading screen draw a new tip before the base class shows it, skipping that step when
 * there is no tips component, and registers both loading screens.
 */
#include "screens/loading/Loading.h"

#include "engine/core/TypeRegistry.h"
#include "screens/loading/TipsLoading.h"

namespace wf {

void Loading::RegisterType() {
    TypeRegistry::Global().Register<Loading>("Loading").Field("TipsLoading", &Loading::TipsLoading_);
}

bool Loading::Show(const GUIParameter& parameter) {
    if (TipsLoading* tips = TipsLoading_.Get()) tips->ShowRandomTip();
    return GUIBase::Show(parameter);
}

void LoadingAdsScreen::RegisterType() { TypeRegistry::Global().Register<LoadingAdsScreen>("LoadingAdsScreen"); }

}  // namespace wf
