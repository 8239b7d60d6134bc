/*
 * Makes three screen-fitting components known to the global type registry by name, along with the
 * fields that can be set by name.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/CanvasHelper.h"
#include "framework/ui/FitResolutionHelper.h"
#include "framework/ui/UIFitResolutionHelper.h"

namespace wf {

void RegisterFrameworkUiTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Register<CanvasHelper>("CanvasHelper");
    // The ratio and last seen size stay unregistered, because Compute works them out.
    registry.Register<FitResolutionHelper>("FitResolutionHelper")
        .Field("screenSizeDefault", &FitResolutionHelper::screenSizeDefault);
    registry.Register<UIFitResolutionHelper>("UIFitResolutionHelper")
        .Field("rootCanvas", &UIFitResolutionHelper::rootCanvas)
        .Field("screenSizeDefault", &UIFitResolutionHelper::screenSizeDefault);
}

}  // namespace wf
