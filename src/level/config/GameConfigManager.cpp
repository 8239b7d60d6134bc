/*
 * Fills the configuration tables in two stages: first from packaged assets when the object awakes,
 * then, with online configuration on, from spreadsheet tabs fetched one after another. Each fetch
 * passes from the HTTP callback through a shared record to a waiting routine, then to a thread
 * that parses the text, and back to the main thread, which checks, saves and applies it. The
 * packaged load also supplies missing sheet ids, so it has to come before the first link is built.
 * A refused sheet stops before the saving step, so neither the table nor the saved copy is
 * touched.
 */
#include "level/config/GameConfigManager.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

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
    // Set last by the callback; ok and text mean nothing before it is true.
    bool finished = false;
    bool ok = false;
    // The body when ok is true, otherwise the error text.
    std::string text;
};

// A downloaded sheet being read on its own thread; shared with it for the same reason.
template <class Row>
struct SheetReading {
    // Filled before the thread starts and kept after parsing, because the same text is saved to
    // disk.
    std::string text;
    CsvSheet<Row> sheet;
    // Hands the sheet over: until this is true only the reading thread may touch it, afterwards
    // only the routine.
    std::atomic<bool> done{false};
};

}  // namespace

template <>
struct FieldCodec<SheetSettings> {
    // Each call stands to the left of "&& ok", so a bad member does not stop the later ones from
    // being read and reported.
    static bool Read(const nlohmann::json& j, SheetSettings& out, FieldContext& ctx) {
        if (!TableJson::ExpectObject(j, ctx)) return false;
        bool ok = TableJson::Member(j, "SpreadsheetId", out.SpreadsheetId, ctx);
        ok = TableJson::Member(j, "StoryTabId", out.StoryTabId, ctx) && ok;
        return TableJson::Member(j, "TutorialTabId", out.TutorialTabId, ctx) && ok;
    }
};

// The result can be dropped because each problem is already logged; start-up goes on with whatever
// could be read.
void GameConfigManager::OnAwake() { LoadPackagedTables(); }

bool GameConfigManager::LoadPackagedTables() {
    bool ok = true;
    // Inside the class these names mean the members, not the types. Emptying them first keeps rows
    // of an earlier load, online ones included, from surviving when an asset cannot be read.
    LevelConfig = {};
    StoryConfig = {};
    TutorialConfig = {};
    RacingSkillConfig = {};
    RacingAvatarConfig = {};
    PoolOfCat = {};
    CatShapeConfig = {};
    // The load comes before "&& ok", so one broken table does not keep the following ones from
    // loading.
    ok = TableJson::LoadAsset("Config/LevelConfig", LevelConfig) && ok;
    ok = TableJson::LoadAsset("Config/StoryConfig", StoryConfig) && ok;
    ok = TableJson::LoadAsset("Config/TutorialConfig", TutorialConfig) && ok;
    ok = TableJson::LoadAsset("Config/RacingSkillConfig", RacingSkillConfig) && ok;
    ok = TableJson::LoadAsset("Config/RacingAvatarConfig", RacingAvatarConfig) && ok;
    ok = TableJson::LoadAsset("Config/PoolOfCat", PoolOfCat) && ok;
    ok = TableJson::LoadAsset("Config/CatShapeConfig", CatShapeConfig) && ok;
    // The settings asset is optional: without it the ids stay as they are and the result is
    // unaffected. On a repeated load, ids filled the first time are no longer empty and therefore
    // stay.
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

// Passes no callback, since awaiting the routine already tells when the three tables are over.
// Maps are considered only after that, and only when both flags are set.
Routine GameConfigManager::IInit() {
    if (!IsUsingOnlineConfig) co_return;
    co_await GetLevelToSheet(nullptr);
    if (LoadMap) co_await DownloadMaps();
}

Routine GameConfigManager::DownloadMaps() {
    // Diagrams ship with the game; the step only keeps its frame.
    co_await NextFrame{};
}

// Waits twice, once for the answer and once for the parsing, and leaves early if either yields
// nothing usable. The strings are taken by value so that they live in the routine's own frame
// across those waits.
template <class Row>
Routine GameConfigManager::DownloadTable(std::string tabId, std::string fileName,
                                         void (GameConfigManager::*apply)(std::vector<Row>)) {
    auto download = std::make_shared<Download>();
    // The callback captures only the shared record, not this object, and copies the text because
    // the reference belongs to the response.
    GetText(SheetLink(tabId), [download](bool ok, const std::string& text) {
        download->ok = ok;
        download->text = text;
        download->finished = true;
    });
    // A named awaiter: GCC 12 mishandles a temporary with a non-trivial destructor in co_await.
    Until finished{[download] { return download->finished; }};
    co_await finished;
    // GetText has already logged the reason.
    if (!download->ok) co_return;

    // Read on a thread of its own: a sheet may be megabytes, and the splash screen keeps moving
    // meanwhile. The reading shares nothing with the game; its warnings are logged here.
    auto reading = std::make_shared<SheetReading<Row>>();
    // Moved rather than copied; the download record is not read again.
    reading->text = std::move(download->text);
    // Detached, so nobody joins it; its own shared pointer keeps the text and the sheet alive
    // until it ends, even if the routine is gone by then.
    std::thread([reading, fileName] {
        reading->sheet = CsvUtil::ReadSheet<Row>(reading->text, fileName);
        // The release store pairs with the acquire load below: once the routine sees true, it also
        // sees the finished sheet.
        reading->done.store(true, std::memory_order_release);
    }).detach();
    Until read{[reading] { return reading->done.load(std::memory_order_acquire); }};
    co_await read;
    // Must come before SaveFile, or an error page could overwrite the last good copy.
    if (!Accept(reading->sheet, fileName)) co_return;
    // The raw text is saved, not the parsed rows. A failed write is logged by SaveFile and does
    // not keep the rows from being applied.
    SaveFile(fileName, reading->text);
    (this->*apply)(std::move(reading->sheet.rows));
}

// Logs the warnings even for a refused sheet, as they may explain the refusal. An empty refusal
// text is what marks a sheet as usable.
template <class Row>
bool GameConfigManager::Accept(const CsvSheet<Row>& sheet, std::string_view fileName) {
    for (const std::string& w : sheet.warnings) Log::Warning(w);
    if (sheet.refusal.empty()) return true;
    Log::Warning(Str(fileName, ": the downloaded sheet is not used (", sheet.refusal,
                     "); the packaged table stays and nothing is saved"));
    return false;
}

// A download that fails merely ends its own step, so the next table is still tried. The log line
// and the callback therefore mark the end of the attempts, not their success.
Routine GameConfigManager::GetLevelToSheet(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(LevelTabId, LevelSheetFile, &GameConfigManager::ApplyLevelRows);
    co_await GetUrlStoryOnline(nullptr);
    co_await GetUrlTutorialOnline(nullptr);
    Log::Info("Finish Load all Config");
    if (onDownloadCompleted) onDownloadCompleted();
}

Routine GameConfigManager::GetUrlStoryOnline(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(StoryTabId, StorySheetFile, &GameConfigManager::ApplyStoryRows);
    Log::Info("Finish Load StoryConfig");
    if (onDownloadCompleted) onDownloadCompleted();
}

Routine GameConfigManager::GetUrlTutorialOnline(std::function<void()> onDownloadCompleted) {
    co_await DownloadTable(TutorialTabId, TutorialSheetFile, &GameConfigManager::ApplyTutorialRows);
    Log::Info("Finish Load TutorialConfig");
    if (onDownloadCompleted) onDownloadCompleted();
}

// The direct way in for text already at hand: it parses on the calling thread, passes the same
// Accept check as a download, and writes no file.
bool GameConfigManager::ApplyLevelSheet(std::string_view csv) {
    auto sheet = CsvUtil::ReadSheet<MapDataConfigParse>(csv, LevelSheetFile);
    if (!Accept(sheet, LevelSheetFile)) return false;
    ApplyLevelRows(std::move(sheet.rows));
    return true;
}

bool GameConfigManager::ApplyStorySheet(std::string_view csv) {
    auto sheet = CsvUtil::ReadSheet<StoryChapter>(csv, StorySheetFile);
    if (!Accept(sheet, StorySheetFile)) return false;
    ApplyStoryRows(std::move(sheet.rows));
    return true;
}

bool GameConfigManager::ApplyTutorialSheet(std::string_view csv) {
    auto sheet = CsvUtil::ReadSheet<TutorialMapLevel>(csv, TutorialSheetFile);
    if (!Accept(sheet, TutorialSheetFile)) return false;
    ApplyTutorialRows(std::move(sheet.rows));
    return true;
}

// The sheet rows are a parse format of their own, so LevelConfig rebuilds itself from them instead
// of taking them over as they are.
void GameConfigManager::ApplyLevelRows(std::vector<MapDataConfigParse> rows) {
    LevelConfig.RebuildFromSheet(rows);
    Log::Info(Str("Success ", LevelSheetFile));
}

bool GameConfigManager::IsSafeSheetId(std::string_view id) {
    return Resources::IsSafeRelative(id) && id.find('/') == std::string_view::npos;
}

// Keeps one chapter per row, in sheet order, even when its picture is missing, so Find still
// returns it with an empty ImgStory. Clearing the list ends the validity of pointers obtained from
// Find earlier.
void GameConfigManager::ApplyStoryRows(std::vector<StoryChapter> rows) {
    StoryConfig.ListStoryChapter.clear();
    for (StoryChapter& row : rows) {
        StoryChapter& chapter = StoryConfig.ListStoryChapter.emplace_back();
        chapter.Level = row.Level;
        chapter.SubLevel = row.SubLevel;
        chapter.Id = row.Id;
        // The Id comes from the sheet and becomes part of a resource path, so it is checked before
        // the path is built.
        if (!IsSafeSheetId(row.Id)) {
            Log::Warning(Str(StorySheetFile, ": story Id \"", row.Id, "\" of level ", row.Level, " sub-level ",
                             row.SubLevel, " is not a plain picture name; the chapter has no picture"));
            continue;
        }
        // The stored path has no extension: Id "cat1" gives "Sprites/cat1" if either cat1.svg or
        // cat1.png exists.
        std::string path = Str("Sprites/", row.Id);
        if (Resources::Exists(path, ".svg") || Resources::Exists(path, ".png"))
            chapter.ImgStory = path;
        else
            Log::Warning(Str(StorySheetFile, ": no picture \"", path, "\"; the chapter has no picture"));
    }
    Log::Info(Str("Success ", StorySheetFile));
}

// Works like ApplyStoryRows, but looks for a template: Id "intro" needs
// "Prefabs/TutorialMaps/intro.json", and the path is stored without ".json".
void GameConfigManager::ApplyTutorialRows(std::vector<TutorialMapLevel> rows) {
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
    HttpClient::Global().Get(
        url,
        [callback = std::move(onResultCallback)](const HttpResponse& response) {
            // When the client gives no error text, the status stands in for it, for example "HTTP
            // status 404".
            if (!response.ok) {
                std::string error = response.error.empty() ? Str("HTTP status ", response.status) : response.error;
                Log::Warning(error);
                if (callback) callback(false, error);
                return;
            }
            if (callback) callback(true, response.body);
        },
        10.0f, kMaxSheetBytes);
}

std::filesystem::path GameConfigManager::SaveFile(std::string_view filename, std::string_view data) {
    namespace fs = std::filesystem;
    // Refuses names with a folder part, which keeps the file directly inside the data folder.
    if (!IsSafeSheetId(filename)) {
        Log::Error(Str("SaveFile: \"", filename, "\" is not a plain file name"));
        return {};
    }
    fs::path target = Paths::DataDir() / fs::path(std::string(filename));
    fs::path temporary = target;
    // The temporary file sits beside the target, for example "StoryDatas.text.tmp", so the rename
    // stays within one folder.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Buffered data may fail only when flushed, so the check comes after this; it also catches
        // a file that could not be opened. The enclosing block closes the stream before the
        // rename.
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

// The three sheet fields listed here are the ones LoadPackagedTables leaves alone when a template
// has set them.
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
