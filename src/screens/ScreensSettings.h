#pragma once
// Deployment settings the screens read: the game's web page that a review opens and the
// developer tool's access code. Read once from the environment (WHISKERFALL_REVIEW_URL,
// WHISKERFALL_DEVELOPER_ACCESS_CODE), else from the same names without the prefix in the JSON
// settings file (WHISKERFALL_SETTINGS_FILE, else settings.json in the data folder). Neither has a
// built-in value; the access code is never logged. Main thread only.

#include <string>

namespace wf {

class ScreensSettings {
  public:
    // The page a player's review goes to; blank: no page is opened.
    static const std::string& REVIEW_URL();
    // The developer tool's code; blank: the tool never unlocks.
    static const std::string& DEVELOPER_ACCESS_CODE();

    // Tests and tools: override a setting for this process.
    static void SetReviewUrl(std::string url);
    static void SetDeveloperAccessCode(std::string code);
    // Forgets overrides and reads the environment and the file again.
    static void Reload();
};

}  // namespace wf
