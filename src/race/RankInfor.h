#pragma once
// One line of the race's ranking.

#include <string>

namespace wf {

struct RankInfor {
    std::string AvartarId;
    float PointRank = 0;
    // The player's own line; an opponent may wear the player's avatar.
    bool IsUser = false;
};

}  // namespace wf
