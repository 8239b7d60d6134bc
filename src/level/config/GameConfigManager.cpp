#include "level/config/GameConfigManager.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/HttpClient.h"
#include "framework/core/Utils.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "level/config/CsvUtil.h"
#include "level/config/TableJson.h"

namespace wf {

namespace {

struct SheetSettings {
    std::string SpreadsheetId;
    std::string StoryTabId;
    std::string TutorialTabId;
};

// One download in flight; shared with the HTTP callback so that a routine stopped meanwhile
// leaves nothing dangling.
struct Download {
    bool finished = false;
    bool ok = false;
    std::string text;
};

}  // namespace

template <>
struct FieldCodec<SheetSettings> {
    static bool Read(const nlohmann::json& j, SheetSettings& out, FieldContext& ctx) {
        if (!TableJson::ExpectObject(j, ctx)) return false;
        bool ok = TableJson::Member(j, "SpreadsheetId", out.SpreadsheetId, ctx);
        ok = TableJson::Member(j, "StoryTabId", out.StoryTabId, ctx) && ok;
        return TableJson::Member(j, "TutorialTabId", out.TutorialTabId, ctx) && ok;
    }
};

void GameConfigManager::OnAwake() { LoadPackagedTables(); }

bool GameConfigManager::LoadPackagedTables() {
    bool ok = true;
    LevelConfig = {};
    StoryConfig = {};
    TutorialConfig = {};
    RacingSkillConfig = {};
    RacingAvatarConfig = {};
    PoolOfCat = {};
    CatShapeConfig = {};
    ok = TableJson::LoadAsset("Config/LevelConfig", LevelConfig) && ok;
    ok = TableJson::LoadAsset("Config/StoryConfig", StoryConfig) && ok;
    ok = TableJson::LoadAsset("Config/TutorialConfig", TutorialConfig) && ok;
    ok = TableJson::LoadAsset("Config/RacingSkillConfig", RacingSkillConfig) && ok;
    ok = TableJson::LoadAsset("Config/RacingAvatarConfig", RacingAvatarConfig) && ok;
    ok = TableJson::LoadAsset("Config/PoolOfCat", PoolOfCat) && ok;
    ok = TableJson::LoadAsset("Config/CatShapeConfig", CatShapeConfig) && ok;
    SheetSettings sheet;
    if (Resources::Exists("Config/OnlineSheet", ".json")) {
        ok = TableJson::LoadAsset("Config/OnlineSheet", sheet) && ok;
        // A value set on the object (template or code) wins over the packaged one.
        if (SpreadsheetId.empty()) SpreadsheetId = sheet.SpreadsheetId;
        if (StoryTabId.empty()) StoryTabId = sheet.StoryTabId;
        if (TutorialTabId.empty()) TutorialTabId = sheet.TutorialTabId;
    }
    return ok;
}

std::string GameConfigManager::SheetLink(const std::string& tabId) const {
    return Utils::GetGoogleSheetLink(SpreadsheetId, tabId);
}

Routine GameConfigManager::IInit() {
    if (!IsUsingOnlineConfig) co_return;
    co_await GetLevelToSheet(nullptr);
    if (LoadMap) co_await DownloadMaps();
}

Routine GameConfigManager::DownloadMaps() {
    // Diagrams ship with the game; the step only keeps its frame.
    co_await NextFrame{};
}

Routine GameConfigManager::DownloadTable(std::string tabId, std::string fileName,
                                         void (GameConfigManager::*apply)(std::string_view)) {
    auto download = std::make_shared<Download>();
    GetText(SheetLink(tabId), [download](bool ok, const std::string& text) {
        download->ok = ok;
        download->text = text;
        download->finished = true;
    });
    // A named awaiter: GCC 12 mishandles a temporary with a non-trivial destructor in co_await.
    Until finished{[download] { return download->finished; }};
    co_await finished;
    if (download->ok) {
        SaveFile(fileName, download->text);
        (this->*apply)(download->text);
    }
}

Routine GameConfigManager::GetLevelToSheet(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(LevelTabId, LevelSheetFile, &GameConfigManager::ApplyLevelSheet);
    co_await GetUrlStoryOnline(nullptr);
    co_await GetUrlTutorialOnline(nullptr);
    Log::Info("Finish Load all Config");
    if (onDownloadCompleted) onDownloadCompleted();
}

Routine GameConfigManager::GetUrlStoryOnline(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(StoryTabId, StorySheetFile, &GameConfigManager::ApplyStorySheet);
    Log::Info("Finish Load StoryConfig");
    if (onDownloadCompleted) onDownloadCompleted();
}

Routine GameConfigManager::GetUrlTutorialOnline(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(TutorialTabId, TutorialSheetFile, &GameConfigManager::ApplyTutorialSheet);
    Log::Info("Finish Load TutorialConfig");
    if (onDownloadCompleted) onDownloadCompleted();
}

void GameConfigManager::ApplyLevelSheet(std::string_view csv) {
    auto rows = CsvUtil::LoadObjectsFromText<MapDataConfigParse>(csv, LevelSheetFile, true);
    // A sheet without a single usable row would leave the game without levels.
    if (rows.empty()) {
        Log::Warning(Str(LevelSheetFile, " holds no level rows; the packaged levels stay"));
        return;
    }
    LevelConfig.RebuildFromSheet(rows);
    Log::Info(Str("Success ", LevelSheetFile));
}

bool GameConfigManager::IsSafeSheetId(std::string_view id) {
    return Resources::IsSafeRelative(id) && id.find('/') == std::string_view::npos;
}

void GameConfigManager::ApplyStorySheet(std::string_view csv) {
    auto rows = CsvUtil::LoadObjectsFromText<StoryChapter>(csv, StorySheetFile, true);
    StoryConfig.ListStoryChapter.clear();
    for (StoryChapter& row : rows) {
        StoryChapter& chapter = StoryConfig.ListStoryChapter.emplace_back();
        chapter.Level = row.Level;
        chapter.SubLevel = row.SubLevel;
        chapter.Id = row.Id;
        if (!IsSafeSheetId(row.Id)) {
            Log::Warning(Str(StorySheetFile, ": story Id \"", row.Id, "\" of level ", row.Level, " sub-level ",
                             row.SubLevel, " is not a plain picture name; the chapter has no picture"));
            continue;
        }
        std::string path = Str("Sprites/", row.Id);
        if (Resources::Exists(path, ".svg") || Resources::Exists(path, ".png"))
            chapter.ImgStory = path;
        else
            Log::Warning(Str(StorySheetFile, ": no picture \"", path, "\"; the chapter has no picture"));
    }
    Log::Info(Str("Success ", StorySheetFile));
}

void GameConfigManager::ApplyTutorialSheet(std::string_view csv) {
    auto rows = CsvUtil::LoadObjectsFromText<TutorialMapLevel>(csv, TutorialSheetFile, true);
    TutorialConfig.ListTutorialMapLevel.clear();
    for (TutorialMapLevel& row : rows) {
        TutorialMapLevel& tutorial = TutorialConfig.ListTutorialMapLevel.emplace_back();
        tutorial.Level = row.Level;
        tutorial.SubLevel = row.SubLevel;
        tutorial.Id = row.Id;
        if (!IsSafeSheetId(row.Id)) {
            Log::Warning(Str(TutorialSheetFile, ": tutorial Id \"", row.Id, "\" of level ", row.Level, " sub-level ",
                             row.SubLevel, " is not a plain template name; the tutorial has no template"));
            continue;
        }
        std::string path = Str("Prefabs/TutorialMaps/", row.Id);
        if (Resources::Exists(path, ".json"))
            tutorial.TutorialPrefab.path = path;
        else
            Log::Warning(Str(TutorialSheetFile, ": no template \"", path, "\"; the tutorial has no template"));
    }
    Log::Info(Str("Success ", TutorialSheetFile));
}

void GameConfigManager::GetText(const std::string& url,
                                std::function<void(bool, const std::string&)> onResultCallback) {
    HttpClient::Global().Get(url, [callback = std::move(onResultCallback)](const HttpResponse& response) {
        if (!response.ok) {
            std::string error = response.error.empty() ? Str("HTTP status ", response.status) : response.error;
            Log::Warning(error);
            if (callback) callback(false, error);
            return;
        }
        if (callback) callback(true, response.body);
    });
}

std::filesystem::path GameConfigManager::SaveFile(std::string_view filename, std::string_view data) {
    namespace fs = std::filesystem;
    if (!IsSafeSheetId(filename)) {
        Log::Error(Str("SaveFile: \"", filename, "\" is not a plain file name"));
        return {};
    }
    fs::path target = Paths::DataDir() / fs::path(std::string(filename));
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            Log::Error(Str("SaveFile: cannot write ", temporary.string()));
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return {};
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        Log::Error(Str("SaveFile: cannot replace ", target.string(), ": ", ec.message()));
        fs::remove(temporary, ec);
        return {};
    }
    return target;
}

void GameConfigManager::ClearPlayerPrefs() {
    // Through the wrapper, so the records' last good copies go too and do not bring them back.
    PlayerPrefsHelper::DeleteAll();
    PlayerPrefsHelper::Save();
}

void GameConfigManager::RegisterType() {
    TypeRegistry::Global()
        .Register<GameConfigManager>(kTypeName)
        .Field("IsUsingOnlineConfig", &GameConfigManager::IsUsingOnlineConfig)
        .Field("LoadMap", &GameConfigManager::LoadMap)
        .Field("MinLevelReloadConfig", &GameConfigManager::MinLevelReloadConfig)
        .Field("MaxLevelReloadConfig", &GameConfigManager::MaxLevelReloadConfig)
        .Field("SpreadsheetId", &GameConfigManager::SpreadsheetId)
        .Field("StoryTabId", &GameConfigManager::StoryTabId)
        .Field("TutorialTabId", &GameConfigManager::TutorialTabId);
}

}  // namespace wf
