/*
 * Tells the template registry which fields of the handlers, the manager and the element animation
 * can be set by name. The strings are the keys for those fields, so renaming one cuts it off from
 * data that uses the old name. The handler's run-time members, such as status and gui, are not
 * registered.
 */
#include "framework/screen/ScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/screen/GUIAnimation.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManager.h"

namespace wf {

void RegisterScreenTypes() {
    auto& types = TypeRegistry::Global();
    types.Register<GUIHandlerBase>("GUIHandlerBase")
        .Field("guiPrefabObj", &GUIHandlerBase::guiPrefabObj)
        .Field("processBackKey", &GUIHandlerBase::processBackKey)
        .Field("guiName", &GUIHandlerBase::guiName)
        .Field("guiCamera", &GUIHandlerBase::guiCamera)
        .Field("guiAnimType", &GUIHandlerBase::guiAnimType)
        .Field("showAnim", &GUIHandlerBase::showAnim)
        .Field("hideAnim", &GUIHandlerBase::hideAnim)
        .Field("showCurve", &GUIHandlerBase::showCurve)
        .Field("hideCurve", &GUIHandlerBase::hideCurve)
        .Field("showAnimClip", &GUIHandlerBase::showAnimClip)
        .Field("hideAnimClip", &GUIHandlerBase::hideAnimClip)
        .Field("hideAction", &GUIHandlerBase::hideAction);
    // Both names register the same type, GUIManager, with the same fields, so data may use either
    // name. A field added to only one of them would make the two differ, hence the loop.
    for (const char* name : {"GUIManager", "GUIManagerBase"}) {
        types.Register<GUIManager>(name)
            .Field("guiCamera", &GUIManager::guiCamera)
            .Field("eventSystem", &GUIManager::eventSystem)
            .Field("ScreenType", &GUIManager::ScreenType)
            .Field("listHandler", &GUIManager::listHandler);
    }
    types.Register<GUIAnimation>("GUIAnimation")
        .Field("animType", &GUIAnimation::animType)
        .Field("playType", &GUIAnimation::playType)
        .Field("autoPlay", &GUIAnimation::autoPlay)
        .Field("times", &GUIAnimation::times)
        .Field("curve", &GUIAnimation::curve)
        .Field("target", &GUIAnimation::target)
        .Field("distance", &GUIAnimation::distance);
}

}  // namespace wf
