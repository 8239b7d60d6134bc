/*
 * Plays the cats' closing dance against a hand-driven camera and checks the shipped pool of cat
 * templates. Init builds a formation and makes cats for its slots, level cats first;
 * TryShowCatShape sends the camera off and, once it arrives, releases the cats one after another
 * and finally calls the driver back. Level pieces must be added before Init, which takes the
 * leading cats from them. The last fixture works on the real template files instead and compares
 * them with the packaged table in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "level/LevelTypes.h"
#include "level/config/GameConfigManager.h"
#include "level/finale/CameraMover.h"
#include "level/finale/CatShape.h"
#include "level/finale/CatShapeManager.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {

// Stands in for the gameplay camera: remembers where it was sent and arrives when told.
class FakeCamera : public CameraMover {
public:
    void MoveCameraToPosition(Vec3 targetPostion, std::function<void()> callBackAction) override {
        target = targetPostion;
        pending = std::move(callBackAction);
    }
    void Arrive() {
        // The callback is taken out before it runs, so one that asks for another camera move can
        // set a new pending callback without it being overwritten afterwards.
        auto cb = std::move(pending);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly; a
        // second Arrive then does nothing.
        pending = {};
        if (cb) cb();
    }
    Vec3 target{};
    std::function<void()> pending;
};

class Finale : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        // A fixed seed makes the random cats in the spare slots the same on each run.
        o.seed = 7;
        return o;
    }
    // The order matters: types are registered before the map template that uses them is
    // instantiated, and the pool is replaced before a test can call Init. The asserts stop the
    // set-up early so that a null config, map or manager is not dereferenced further down.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        config = GameConfigManager::Instance();
        ASSERT_NE(config, nullptr);
        // Three kinds, each with its own template, so a cat's kind shows on the cat.
        config->PoolOfCat.ListCat = {{ObjectType::Cat, SpecificName::Vex, {"Prefabs/Pieces/Cat"}},
                                     {ObjectType::Cat, SpecificName::Brow, {"Prefabs/Pieces/Cat1"}},
                                     {ObjectType::Cat, SpecificName::Chesse, {"Prefabs/Pieces/Cat2"}}};
        GameObject* map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/MapCatDance");
        ASSERT_NE(map, nullptr) << (errors.empty() ? "" : errors.front());
        manager = map->GetComponent<CatShapeManager>();
        ASSERT_NE(manager, nullptr);
        // The referee starts with no level loaded; its pieces come from AddPiece, which enters
        // them in ListAllObject by hand.
        referee = GameObject::Create("map demo")->AddComponent<LevelManager>();
    }
    // A level piece known to the referee.
    void AddPiece(ObjectType type, SpecificName name) {
        auto* piece = GameObject::Create("piece", &referee->transform())->AddComponent<MyObjectBehaviour>();
        piece->MyType = type;
        piece->MyName = name;
        referee->ListAllObject.emplace_back(piece);
    }
    std::vector<SpecificName> CatKinds() const {
        std::vector<SpecificName> out;
        // A handle whose cat is gone yields None rather than being skipped, so an index here still
        // matches the slot number.
        for (auto& h : manager->listCatController) out.push_back(h ? h->MyName : SpecificName::None);
        return out;
    }

    GameConfigManager* config = nullptr;
    CatShapeManager* manager = nullptr;
    LevelManager* referee = nullptr;
};

// The level does have a cat, so it is the missing formation that makes TryShowCatShape return
// false. On false the callback is not called, and the caller has to carry on by itself.
TEST_F(Finale, NoFormationMeansNoFinale) {
    AddPiece(ObjectType::Cat, SpecificName::Vex);
    manager->Init("Park", referee, ShapeType::None);
    bool called = false;
    EXPECT_FALSE(manager->TryShowCatShape([&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(manager->transform().childCount(), 3) << "nothing was added to the finale map";
}

TEST_F(Finale, TheLevelCatsLeadAndRandomCatsFillTheOtherSlots) {
    AddPiece(ObjectType::Cat, SpecificName::Chesse);
    AddPiece(ObjectType::BadDog, SpecificName::BadDog);
    AddPiece(ObjectType::Cat, SpecificName::Vex);
    AddPiece(ObjectType::Cat, SpecificName::Brow);
    manager->Init("House", referee, ShapeType::Heart);
    // The formation was already built by Init at this point, so finding it at x 45 shows that it
    // follows the map.
    manager->SetMapPosition({45, 0, 0});

    ASSERT_TRUE(manager->isInited);
    EXPECT_TRUE(manager->transform().Find("Backgrounds/House")->gameObject().activeSelf());
    EXPECT_FALSE(manager->transform().Find("Backgrounds/Park")->gameObject().activeSelf());
    CatShape* shape = manager->catShape.Get();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->SlotCount(), 10);
    EXPECT_NEAR(shape->transform().position().x, 45, 1e-4) << "the formation moves with the finale map";
    ASSERT_EQ(manager->listCatController.size(), 10u);
    std::vector<SpecificName> kinds = CatKinds();
    // The order is that of the level's pieces with the dog left out, and it differs from the
    // pool's order of Vex, Brow, Chesse. Three level cats leave seven of the ten slots for random
    // ones.
    EXPECT_EQ(std::vector<SpecificName>(kinds.begin(), kinds.begin() + 3),
              (std::vector<SpecificName>{SpecificName::Chesse, SpecificName::Vex, SpecificName::Brow}));
    EXPECT_EQ(manager->listCatNameFromLevel, kinds);
    for (auto& cat : manager->listCatController) {
        EXPECT_FALSE(cat->gameObject().activeSelf()) << "out of play until the end";
        Transform* wound = cat->transform().Find("Renderer/RopeAround");
        ASSERT_NE(wound, nullptr);
        EXPECT_FALSE(wound->gameObject().activeSelf()) << "a dancer has no rope wound round it";
    }

    // The test never hands the camera to the manager, which must find it by itself, so it has to
    // exist before TryShowCatShape is called.
    FakeCamera* camera = GameObject::Create("GPCamera")->AddComponent<FakeCamera>();
    int done = 0;
    ASSERT_TRUE(manager->TryShowCatShape([&] { ++done; }));
    EXPECT_EQ(camera->target, (Vec3{45, 0, 0}));
    // A second is long enough for several 0.2 s departures, so a dance that ignored the camera
    // would show here.
    RunSeconds(1);
    EXPECT_FALSE(manager->listCatController[0]->gameObject().activeSelf()) << "the cats wait for the camera";
    camera->Arrive();

    // One cat sets off every 0.2 s.
    auto activeCount = [&] {
        int n = 0;
        for (auto& cat : manager->listCatController) n += cat->gameObject().activeSelf();
        return n;
    };
    // No frame has run since Arrive, so the first cat sets off within the camera's callback
    // itself.
    EXPECT_EQ(activeCount(), 1);
    // The extra 0.01 s keeps the check clear of the exact moment of departure. The next one falls
    // at 0.41 s, after the third cat's start at 0.4 and before the fourth's at 0.6.
    RunSeconds(0.21f);
    EXPECT_EQ(activeCount(), 2);
    RunSeconds(0.2f);
    EXPECT_EQ(activeCount(), 3);

    // The driver goes on only when the last cat stands in its slot.
    bool lastArrived = false;
    // Stepping one frame at a time compares the callback with the last cat's place in the same
    // frame, so even a single frame too early fails. The limit of 600 frames ends the loop if the
    // callback never comes.
    for (int frame = 0; frame < 60 * 10 && done == 0; ++frame) {
        engine->RunFrames(1);
        MyObjectBehaviour* last = manager->listCatController.back().Get();
        lastArrived = Vec3::Distance(last->transform().position(), shape->SlotPosition(9)) < 1e-3f;
        if (!lastArrived) {
            EXPECT_EQ(done, 0) << "called back before the last cat arrived";
        }
    }
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_LT(Vec3::Distance(manager->listCatController[i]->transform().position(), shape->SlotPosition(i)), 1e-3f)
            << "cat " << i;
    RunSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Finale, ALostCatDoesNotHoldTheLevelBack) {
    AddPiece(ObjectType::Cat, SpecificName::Vex);
    manager->Init("Park", referee, ShapeType::Wave);
    ASSERT_EQ(manager->listCatController.size(), 10u);
    // A cat from the middle of the line is removed, leaving an empty handle that the dance has to
    // step over while the later cats still set off.
    Destroy(&manager->listCatController[4]->gameObject());
    engine->RunFrames(1);
    int done = 0;
    ASSERT_TRUE(manager->TryShowCatShape([&] { ++done; }));  // no camera: plays at once
    RunSeconds(15);
    EXPECT_EQ(done, 1);
}

// Eleven level cats meet a formation of eleven slots, so no slot is left to fill and no dancers
// are made. The formation still exists and TryShowCatShape still returns true, which means the
// caller must wait for the callback here too.
TEST_F(Finale, LevelCatsThatFillTheFormationLeaveNoDance) {
    for (int i = 0; i < 11; ++i) AddPiece(ObjectType::Cat, SpecificName::Vex);
    manager->Init("Park", referee, ShapeType::A_Plus);
    ASSERT_NE(manager->catShape.Get(), nullptr);
    EXPECT_EQ(manager->catShape->SlotCount(), 11);
    EXPECT_TRUE(manager->listCatController.empty());
    FakeCamera* camera = GameObject::Create("GPCamera")->AddComponent<FakeCamera>();
    int done = 0;
    ASSERT_TRUE(manager->TryShowCatShape([&] { ++done; }));
    EXPECT_EQ(done, 0);
    camera->Arrive();
    EXPECT_EQ(done, 1) << "over as soon as the camera is there";
}

TEST_F(Finale, AnUnknownMapIdShowsTheFirstBackground) {
    AddPiece(ObjectType::Cat, SpecificName::Vex);
    manager->Init("map1", referee, ShapeType::Heart);
    int shown = 0;
    // One background shown, together with the first being active, proves that the others are
    // hidden.
    for (auto& bg : manager->listMap) shown += bg->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manager->listMap.front()->activeSelf());
}

// The shipped pool: each entry's template is a cat of the kind it is listed as, and every cat
// template among the pieces is in the pool, so that no level cat is swapped for another in its
// finale.
class ShippedCatPool : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
    }
    // The piece a template makes, or nullptr.
    MyObjectBehaviour* Make(const std::string& path) {
        GameObject* go = TemplateLibrary::Current().Instantiate(path);
        return go ? go->GetComponent<MyObjectBehaviour>() : nullptr;
    }
};

TEST_F(ShippedCatPool, EveryEntryIsTheCatItNamesAndEveryCatIsListed) {
    // A table object of its own, not the shared Instance, so the pool checked is the one just
    // loaded from the package and not the three-cat pool that the other fixture installs.
    GameConfigManager tables;
    ASSERT_TRUE(tables.LoadPackagedTables());
    std::set<SpecificName> listed;
    for (const CatDefine& entry : tables.PoolOfCat.ListCat) {
        SCOPED_TRACE(entry.CatTrans.path);
        MyObjectBehaviour* cat = Make(entry.CatTrans.path);
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->MyType, ObjectType::Cat);
        EXPECT_EQ(cat->MyName, entry.Name);
        listed.insert(entry.Name);
    }
    const std::filesystem::path pieces = std::filesystem::path(WF_ASSETS_DIR) / "Prefabs" / "Pieces";
    // The second pass goes the other way, from the files to the pool. Dropping the extension turns
    // Cat1.json into "Prefabs/Pieces/Cat1", the form that pool entries use.
    for (const auto& file : std::filesystem::directory_iterator(pieces)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = "Prefabs/Pieces/" + file.path().stem().string();
        MyObjectBehaviour* piece = Make(path);
        // Templates without a piece component, or of another type, are none of the pool's
        // business.
        if (!piece || piece->MyType != ObjectType::Cat) continue;
        EXPECT_TRUE(listed.count(piece->MyName))
            << path << " makes a " << EnumToString(piece->MyName) << " cat that the pool does not list";
    }
    // The streamed message is evaluated just when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace wf
