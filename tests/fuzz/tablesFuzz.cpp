// A packaged configuration table: the same JSON text read as each of the game's tables through
// the field codecs, then looked up the way the game looks the catalogue up.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "level/catalogue/LevelConfig.h"
#include "level/config/CatShapeConfig.h"
#include "level/config/PoolOfCat.h"
#include "level/config/RacingAvatarConfig.h"
#include "level/config/RacingSkillConfig.h"
#include "level/config/StoryConfig.h"
#include "level/config/TutorialConfig.h"

namespace {

template <class T>
T Read(const nlohmann::json& j) {
    T table{};
    std::vector<std::string> errors;
    wf::FieldContext ctx;
    ctx.file = "Config/Fuzz";
    ctx.errors = &errors;
    bool ok = wf::FieldCodec<T>::Read(j, table, ctx);
    if (!ok && errors.empty()) __builtin_trap();  // a refusal must say why
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    auto levels = Read<wf::LevelConfig>(j);
    for (int level : {0, 1, levels.MaxLevel(), levels.MaxLevel() + 1})
        if (const wf::LevelDatasConfig* config = levels.GetLevelConfig(level))
            for (const wf::MapDataConfig& map : config->LevelDataConfigs) (void)wf::LevelConfig::DiagramPath(map);
    (void)Read<wf::StoryConfig>(j);
    (void)Read<wf::TutorialConfig>(j);
    auto skills = Read<wf::RacingSkillConfig>(j);
    (void)skills.AddSkillInforBySkillId("Bob");
    auto avatars = Read<wf::RacingAvatarConfig>(j);
    (void)avatars.GetAvartarInforById("vex");
    auto cats = Read<wf::PoolOfCat>(j);
    (void)cats.GetCatByName(wf::SpecificName::Witch);
    auto shapes = Read<wf::CatShapeConfig>(j);
    (void)shapes.GetCatShapeDefineByType(wf::ShapeType::Heart);
    return 0;
}
