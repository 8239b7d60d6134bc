/*
 * Answers the screens' remote switches from the live GameService's configuration record, looked up
 * afresh on each call, so a record parsed after Register is still seen; without a service,
 * built-in defaults answer.
 */
#include "app/GameScreenServices.h"

#include "app/GameService.h"

namespace wf {
namespace {

const FirebaseConfig& Remote() {
    static const FirebaseConfig defaults;
    GameService* service = GameService::Instance();
    return service ? service->FirebaseRemoteConfig : defaults;
}

}  // namespace

void GameScreenServices::Register() {
    static GameScreenServices services;
    ScreenServices::Set(&services);
}

int GameScreenServices::AB_inter_start_level() const { return Remote().AB_inter_start_level; }
bool GameScreenServices::IsReviewing() const { return Remote().IsReviewing; }

}  // namespace wf
