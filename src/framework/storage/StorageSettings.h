#pragma once
// Deployment settings of the storage layer: the file encryption switch and key. Read once from
// the environment (WHISKERFALL_IS_ENCYPT_GAME, WHISKERFALL_ENCYPT_GAME_KEY), else from the JSON
// file named by WHISKERFALL_SETTINGS_FILE, else from settings.json in the data folder. The key is
// a secret: it is never logged and never written back anywhere.

#include <string>

namespace wf {

class StorageSettings {
public:
    // Whether FileUtilities encodes files; on unless a setting turns it off.
    static bool IS_ENCYPT_GAME();
    // The file key (6 ASCII characters in a deployment); blank when none is supplied.
    static const std::string& ENCYPT_GAME_KEY();

    // Reads the settings now, if not done yet. Start-up calls it, so that a settings file that
    // cannot be used is reported when the game starts, not the first time a file is encoded.
    static void Load();

    // Tests and tools: override a setting for this process.
    static void SetEncryptGame(bool on);
    static void SetEncryptGameKey(std::string key);
    // Forgets overrides and reads the environment and the file again.
    static void Reload();
};

}  // namespace wf
