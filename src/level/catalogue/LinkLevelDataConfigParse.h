#pragma once
// A row of the level-to-link table; declared with the level sheet's rows, read by nothing.

#include <string>

namespace wf {

struct LinkLevelDataConfigParse {
    int Level = 0;
    std::string Link;
    std::string Map;
};

}  // namespace wf
