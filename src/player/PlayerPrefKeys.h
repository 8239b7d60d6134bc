#pragma once
// Preference keys of the booster unlock and first-race switches (int 1 = on).

namespace wf {

class PlayerPrefKeys {
public:
    static constexpr const char* SkillCAGE_UNLOCKED = "SkillCAGE_UNLOCKED";
    static constexpr const char* SkillHINT_UNLOCKED = "SkillHINT_UNLOCKED";
    static constexpr const char* SkillBOB_UNLOCKED = "SkillBOB_UNLOCKED";
    static constexpr const char* IsFirstShowEventCatRace = "IsEventCatRaceEasy";
};

}  // namespace wf
