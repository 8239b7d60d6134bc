#pragma once
// The holder of the game's configuration tables. Every table ships as a JSON asset under
// "Config/" and is read when the service starts; with online configuration on, start-up's IInit
// replaces the level, story and tutorial tables by the current rows of the designers'
// spreadsheet. A table whose download fails, or whose answer is no such sheet (an error page, a
// header that is not the table's, no usable row), stays as packaged and nothing is saved.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"
#include "level/catalogue/LevelConfig.h"
#include "level/config/CatShapeConfig.h"
#include "level/config/CsvUtil.h"
#include "level/config/PoolOfCat.h"
#include "level/config/RacingAvatarConfig.h"
#include "level/config/RacingSkillConfig.h"
#include "level/config/StoryConfig.h"
#include "level/config/TutorialConfig.h"

namespace wf {

class GameConfigManager : public SingletonMono<GameConfigManager> {
public:
    static constexpr const char* kTypeName = "GameConfigManager";
    static constexpr const char* MapFolder = "MapConfig";
    // Names of the downloaded copies in the data folder.
    static constexpr const char* LevelSheetFile = "LevelDatasAutoTool.txt";
    static constexpr const char* StorySheetFile = "StoryDatas.text";
    static constexpr const char* TutorialSheetFile = "TutorialMapDatas.text";

    bool IsUsingOnlineConfig = false;
    bool LoadMap = false;
    int MinLevelReloadConfig = 1;
    int MaxLevelReloadConfig = 1;
    wf::LevelConfig LevelConfig;
    wf::StoryConfig StoryConfig;
    wf::TutorialConfig TutorialConfig;
    wf::RacingSkillConfig RacingSkillConfig;
    wf::RacingAvatarConfig RacingAvatarConfig;
    wf::PoolOfCat PoolOfCat;
    wf::CatShapeConfig CatShapeConfig;

    // Settings of the online sheet (packaged in "Config/OnlineSheet"): the spreadsheet and the
    // tabs of the story and tutorial tables. The levels are on the first tab (id 0); the host is
    // FrameworkSettings::GoogleSheetHost().
    std::string SpreadsheetId;
    std::string StoryTabId;
    std::string TutorialTabId;
    static constexpr const char* LevelTabId = "0";
    // The most a downloaded sheet may unpack to; the designers' sheets are some kilobytes.
    static constexpr size_t kMaxSheetBytes = size_t{4} << 20;

    // Reads every packaged table again; false when any had a problem (each one logged).
    bool LoadPackagedTables();

    // Start-up: refreshes the tables online when IsUsingOnlineConfig is set; finishes at once
    // otherwise. Never fails: a failed download leaves that table as packaged.
    Routine IInit();
    // Levels, then story, then tutorial, each after the previous download is over; then calls
    // onDownloadCompleted (may be empty).
    Routine GetLevelToSheet(std::function<void()> onDownloadCompleted);
    Routine GetUrlStoryOnline(std::function<void()> onDownloadCompleted);
    Routine GetUrlTutorialOnline(std::function<void()> onDownloadCompleted);
    // HTTP GET of a text; onResultCallback gets (true, body) or (false, error text), later, on the
    // main thread, exactly once.
    void GetText(const std::string& url, std::function<void(bool, const std::string&)> onResultCallback);
    // Writes data to filename in the data folder through a temporary file and a rename, so an
    // interrupted write leaves the old copy. Returns the full path; empty when it failed.
    std::filesystem::path SaveFile(std::string_view filename, std::string_view data);
    // Deletes every stored preference; for a debug control.
    void ClearPlayerPrefs();

    // A downloaded sheet's text into its table, when it is one (CsvUtil::ReadSheet); false, with a
    // warning and the table unchanged, when it is not.
    bool ApplyLevelSheet(std::string_view csv);
    bool ApplyStorySheet(std::string_view csv);
    bool ApplyTutorialSheet(std::string_view csv);
    // True when a sheet Id may be used as a file name under a resource folder.
    static bool IsSafeSheetId(std::string_view id);

    // Registers the component and its fields for templates.
    static void RegisterType();

protected:
    void OnAwake() override;

private:
    Routine DownloadMaps();
    // Fetches one sheet tab and reads it off the main thread; when it is a sheet of the table,
    // keeps a copy in the data folder and applies its rows.
    template <class Row>
    Routine DownloadTable(std::string tabId, std::string fileName, void (GameConfigManager::*apply)(std::vector<Row>));
    // Logs the sheet's warnings; true when it may replace its table, else says why not.
    template <class Row>
    static bool Accept(const CsvSheet<Row>& sheet, std::string_view fileName);
    void ApplyLevelRows(std::vector<MapDataConfigParse> rows);
    void ApplyStoryRows(std::vector<StoryChapter> rows);
    void ApplyTutorialRows(std::vector<TutorialMapLevel> rows);
    std::string SheetLink(const std::string& tabId) const;
};

}  // namespace wf
