/*
 * Starts the animator state named "Show" or "Hide" on each listed animator. Handles that no longer
 * resolve are skipped, and nothing records which state was played last.
 */
#include "framework/effects/AnimController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"

namespace wf {

void AnimController::RegisterType() {
    TypeRegistry::Global().Register<AnimController>("AnimController").Field("listAnim", &AnimController::listAnim);
}

void AnimController::Show() {
    for (auto& a : listAnim)
        if (Animator* animator = a.Get()) animator->Play("Show");
}

void AnimController::Hide() {
    for (auto& a : listAnim)
        if (Animator* animator = a.Get()) animator->Play("Hide");
}

}  // namespace wf
