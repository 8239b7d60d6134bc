#include "screens/race/RaceCountdown.h"

#include <string>

#include "engine/ui/Text.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "race/CatRace.h"

namespace wf {

Routine RaceCountdown(Handle<Text> text) {
    while (true) {
        UserDataService* users = UserDataService::Instance();
        GameConfigManager* configs = GameConfigManager::Instance();
        if (!users || !configs) co_return;
        // The race's own countdown: it never shows more than three hours, whatever the clock did.
        const std::string left =
            CatRace(*users, configs->RacingAvatarConfig, configs->RacingSkillConfig).CountdownText();
        Text* shown = text.Get();
        if (!shown) co_return;
        shown->text = left;
        if (left.empty()) co_return;
        co_await RealSeconds{1.0f};
    }
}

}  // namespace wf
