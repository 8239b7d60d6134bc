#pragma once
// Where the player's data lives: --data-dir, else $WHISKERFALL_DATA_DIR, else
// $XDG_DATA_HOME/whiskerfall, else ~/.local/share/whiskerfall.

#include <filesystem>

namespace wf {

class Paths {
public:
    static void SetDataDir(std::filesystem::path dir);
    // Created on first use.
    static const std::filesystem::path& DataDir();
};

}  // namespace wf
