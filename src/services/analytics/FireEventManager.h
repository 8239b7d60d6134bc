#pragma once
// One operation per game moment worth reporting; each builds the event name and hands it to
// AnalyticService. L and S are the player's current level and sub-level unless given; on the first
// day (the record's DayUserPlayed below 1) the level events are sent twice, first with "_d0".

#include "framework/core/Skill.h"

namespace wf {

class FireEventManager {
  public:
    static void LoadingCompleted();
    static void PlayGame();
    static void LevelStart();
    static void LevelFailed();
    static void LevelWin();
    static void X2CoinEndgame();
    static void X3CoinEndgame();
    static void X5CoinEndgame();
    static void BonusTime();
    static void ReChallenge();
    static void LocalPushNotificationReveived(int id);
    static void Rating(int start);
    static void Time_out(int level, int sublevel);
    static void ShowEventCatRace(int level, int sublevel);
    static void WinRaceByCount(int level, int sublevel);
    static void WinCatRaceByTimeOut(int level, int sublevel);
    static void LoseCatRace(int level, int sublevel);
    static void UseParrotHelpCatByThornLevel(int level, int sublevel);
    static void UseParrotHelpCatByBatLevel(int level, int sublevel);
    static void UseParrotHelpCoin(int level, int sublevel);
    static void UseParrotHelpAds(int level, int sublevel);
    static void Use_last_chance(int level, int sublevel);
    static void UseSkill(Skill skill, bool isByAds, bool isByCoin);
};

}  // namespace wf
