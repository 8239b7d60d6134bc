/*
 * Draws an opponent's gain by its strength.
 */
#include "race/BotEventCatRace.h"

#include "engine/core/Random.h"

namespace wf {

float BotEventCatRace::RandomCountBot(BotType botType) {
    // For a normal bot, 50 gives 0, 51 and 90 give 5, and 91 gives 10.
    const int r = Random::Range(1, 100);
    switch (botType) {
        case BotType::BotEasy: count = r <= 60 ? 0.0f : 5.0f; break;
        case BotType::BotNormal: count = r <= 50 ? 0.0f : r <= 90 ? 5.0f : 10.0f; break;
        case BotType::BotHard: count = r <= 30 ? 0.0f : r <= 80 ? 5.0f : 10.0f; break;
        default: count = 0; break;
    }
    return count;
}

}  // namespace wf
