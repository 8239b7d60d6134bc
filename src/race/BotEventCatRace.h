#pragma once
// One simulated race opponent: its strength and the step it drew last.

#include "player/BotType.h"

namespace wf {

class BotEventCatRace {
public:
    int type = static_cast<int>(BotType::BotEasy);  // BotType, as stored
    float count = 0;                                // the step drawn last

    // The points an opponent of that strength gains on one won level of the player, drawn with
    // the shared generator (r from 1 to 99): easy 0 or 5, normal and hard 0, 5 or 10, any other
    // strength 0. Also kept in count.
    float RandomCountBot(BotType botType);
};

}  // namespace wf
