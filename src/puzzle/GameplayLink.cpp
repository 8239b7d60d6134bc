/*
 * Connects the puzzle rules to whichever gameplay driver is registered, through one pointer shared
 * by the process. Without a driver, Current() hands out a recording object that notes requests in
 * its lists and counters.
 */
#include "puzzle/GameplayLink.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/core/Skill.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
GameplayLink* registered = nullptr;
}  // namespace

GameplayLink& GameplayLink::Current() {
    if (registered) return *registered;
    // Built on first need and kept until the program ends, so its records add up across maps.
    static RecordingGameplayLink fallback;
    return fallback;
}

void GameplayLink::Set(GameplayLink* link) { registered = link; }

LevelManager* GameplayLink::CurrentLevelControl() const {
    // A handle may have lost its object, and a referee being destroyed may still be listed; both
    // are passed over, and null means none is left.
    for (const Handle<LevelManager>& h : LevelManager::Enabled())
        if (LevelManager* referee = h.Get(); referee && !referee->gameObject().IsDestroying()) return referee;
    return nullptr;
}

void GameplayLink::UseSkill(Skill skill, bool isByAds, bool isByCoin) {
    Log::Info(Str("UseSkill ", EnumToString(skill), isByAds ? " by video" : "", isByCoin ? " by coins" : ""));
}

void RecordingGameplayLink::UseSkill(Skill skill, bool isByAds, bool isByCoin) {
    // The base call keeps the log line that this override would otherwise replace.
    GameplayLink::UseSkill(skill, isByAds, isByCoin);
    skillsUsed.push_back(skill);
}

void RecordingGameplayLink::Process(bool isWin) {
    verdicts.push_back(isWin);
    Log::Info(Str("GamePlayManager.Process ", isWin ? "win" : "lose"));
}

CameraBoundRect RecordingGameplayLink::CameraBound() const {
    // Setting fixedBound skips the camera, which gives a view that does not depend on the scene.
    if (!fixedBound)
        if (Camera* cam = Camera::main()) {
            Vec3 p = cam->transform().position();
            return {p.x, p.y, cam->HalfWidth(), cam->HalfHeight()};
        }
    return bound;
}

void RecordingGameplayLink::ShowGUI(int screen, std::vector<std::any> parameter) {
    shown.push_back({screen, std::move(parameter)});
}

bool RecordingGameplayLink::SetMapState(GameObject& /*map*/) {
    ++ambienceStarts;
    return hasAmbience;
}

}  // namespace wf
