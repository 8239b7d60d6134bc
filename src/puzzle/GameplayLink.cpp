#include "puzzle/GameplayLink.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace wf {
namespace {
GameplayLink* registered = nullptr;
}  // namespace

GameplayLink& GameplayLink::Current() {
    if (registered) return *registered;
    static RecordingGameplayLink fallback;
    return fallback;
}

void GameplayLink::Set(GameplayLink* link) { registered = link; }

void RecordingGameplayLink::Process(bool isWin) {
    verdicts.push_back(isWin);
    Log::Info(Str("GamePlayManager.Process ", isWin ? "win" : "lose"));
}

CameraBoundRect RecordingGameplayLink::CameraBound() const {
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
