/*
 * Binds five booster components to their names in the global TypeRegistry, together with the
 * fields a template may fill in. Each chain pairs a name string with a member pointer, so the
 * string is what a template has to match: renaming the C++ member alone leaves the registered name
 * as it was.
 */
#include "puzzle/boosters/BoosterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/effects/EffectButtonCtrl2.h"
#include "framework/effects/EffectTypes.h"
#include "puzzle/boosters/HighLineBehaviour.h"
#include "puzzle/boosters/HighLineManager.h"
#include "puzzle/boosters/MyInputManager.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"

namespace wf {

void RegisterBoosterTypes() {
    // The buttons' press effect comes from the interface kit.
    RegisterEffectTypes();
    auto& r = TypeRegistry::Global();
    r.Register<SkillController>("SkillController")
        .Field("MyPrice", &SkillController::MyPrice)
        .Field("TxtPrice", &SkillController::TxtPrice)
        .Field("TxtCount", &SkillController::TxtCount)
        .Field("ObjPrice", &SkillController::ObjPrice)
        .Field("MySkill", &SkillController::MySkill)
        .Field("Anim", &SkillController::Anim)
        .Field("MyVisualState", &SkillController::MyVisualState)
        .Field("SkillButton", &SkillController::SkillButton);
    r.Register<SkillManager>("SkillManager")
        .Field("BOBPrefab", &SkillManager::BOBPrefab)
        .Field("ListSKill", &SkillManager::ListSKill);
    // ListHighLineGo stays unregistered because it is a runtime pool that MakeMarker fills.
    r.Register<HighLineManager>("HighLineManager")
        .Field("HighLineGoPreFabs", &HighLineManager::HighLineGoPreFabs)
        .Field("BG", &HighLineManager::BG);
    // isInited and tarGet are left out here, as Init and Release set them while the game runs.
    r.Register<HighLineBehaviour>("HighLineBehaviour")
        .Field("FollowSpeed", &HighLineBehaviour::FollowSpeed)
        .Field("endScale", &HighLineBehaviour::endScale);
    // The tap point, the hit buffer and isInited are run-time state, so the camera is the one
    // field to author.
    r.Register<MyInputManager>("MyInputManager").Field("GPCam", &MyInputManager::GPCam);
}

}  // namespace wf
