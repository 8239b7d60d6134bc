#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "level/config/GameConfigManager.h"
#include "support/EngineTest.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// A path that a table or template names but no file answers only shows when the game reaches it:
// an error line, and a cat, a sprite or a sound that is not there. Every shipped one is checked.

// The resource folders, with the extensions a path into each may leave out.
const std::map<std::string, std::vector<std::string>>& ResourceFolders() {
    static const std::map<std::string, std::vector<std::string>> folders = {
        {"Prefabs", {".json"}}, {"Scenes", {".json"}},    {"Config", {".json"}},  {"Anim", {".json"}},
        {"Sprites", {".svg", ".png"}}, {"Audio", {".wav"}}, {"MapConfig", {".drawio"}}, {"Fonts", {".ttf"}}};
    return folders;
}

bool Resolves(const std::string& path, const std::vector<std::string>& extensions) {
    if (Resources::Exists(path)) return true;
    for (const std::string& ext : extensions)
        if (Resources::Exists(path, ext)) return true;
    return false;
}

// Every text value of a JSON document that starts with a resource folder's name, with where it is.
void CollectPaths(const nlohmann::json& j, const std::string& where, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) CollectPaths(it.value(), where + "/" + it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) CollectPaths(j[i], where + "[" + std::to_string(i) + "]", out);
    } else if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        const std::string folder = text.substr(0, text.find('/'));
        if (text.find('/') != std::string::npos && ResourceFolders().count(folder)) out.emplace(text, where);
    }
}

class ShippedResourcePaths : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
};

TEST_F(ShippedResourcePaths, EveryPathInATableOrTemplateLeadsToAFile) {
    std::map<std::string, std::string> paths;  // path -> the first file and field naming it
    const fs::path root = Resources::Root();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file << " is not JSON";
        CollectPaths(doc, file + ":", paths);
    }
    // The walk finds what the cat pool, the formations and the maps name.
    for (const char* known : {"Prefabs/Pieces/Cat_Witch", "Prefabs/CatShapes/Heart", "Prefabs/Ropes/Link"})
        EXPECT_TRUE(paths.count(known)) << known;

    for (const auto& [path, where] : paths) {
        const std::string folder = path.substr(0, path.find('/'));
        EXPECT_TRUE(Resolves(path, ResourceFolders().at(folder))) << where << " names \"" << path << "\", which is not there";
    }
}

TEST_F(ShippedResourcePaths, EveryPathTheTablesBuildLeadsToAFile) {
    GameConfigManager tables;
    ASSERT_TRUE(tables.LoadPackagedTables());
    for (const LevelDatasConfig& level : tables.LevelConfig.LevelDatasConfigs)
        for (const MapDataConfig& map : level.LevelDataConfigs)
            EXPECT_TRUE(Resources::Exists("MapConfig/" + map.MapName, ".drawio"))
                << "level " << level.Level << " plays the diagram \"" << map.MapName << "\", which is not there";
    for (const StoryChapter& chapter : tables.StoryConfig.ListStoryChapter)
        EXPECT_TRUE(Resolves("Sprites/" + chapter.Id, {".svg", ".png"})) << "story chapter " << chapter.Id;
    for (const TutorialMapLevel& tutorial : tables.TutorialConfig.ListTutorialMapLevel)
        EXPECT_TRUE(Resources::Exists("Prefabs/TutorialMaps/" + tutorial.Id, ".json")) << "tutorial " << tutorial.Id;
}

}  // namespace
}  // namespace wf
