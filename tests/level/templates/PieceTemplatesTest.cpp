/*
 * Builds the JSON templates found under the asset folder's Prefabs directory and holds them
 * against what the puzzle code asks of them. The first test takes its paths from a directory
 * listing and looks at pictures, clips and animator states. The second pins tag, type, name and
 * flags for a table of chosen pieces, then looks at the water template. The third starts at the
 * map demo template and follows the name lists and backgrounds on its PuzzleController. Objects
 * are built through TemplateLibrary, and loading problems are read from the fixture's error list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../builder/MapFixture.h"
#include "engine/render/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/interactions/ObstacleController.h"
#include "puzzle/interactions/BreakAbleObject.h"
#include "puzzle/interactions/Cage.h"
#include "puzzle/interactions/FreezeWater.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/cutting/MetalRopeCuter.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using Templates = test::MapTest;

// Every template under Prefabs/ as resource paths without the extension, except the folders whose
// component types belong to programs above this one (the demo scene, the gameplay scene, the
// screens); their own tests build them.
std::vector<std::string> AllPieceTemplates() {
    // Walks the tree recursively, so a template in a new subfolder is picked up without a change
    // here. Files with another extension than .json are passed over.
    std::vector<std::string> out;
    fs::path root = fs::path(WF_ASSETS_DIR);
    for (auto& e : fs::recursive_directory_iterator(root / "Prefabs")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Turns root/Prefabs/Pieces/Cat.json into Prefabs/Pieces/Cat. generic_string gives forward
        // slashes on every platform, which the prefix tests below depend on.
        std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
        // rfind with position 0 can match at the very start only, so this is a starts-with test.
        // The closing slash in each prefix matters: Prefabs/Demolition would stay in the list,
        // Prefabs/Demo/Door would not.
        if (rel.rfind("Prefabs/Demo/", 0) == 0 || rel.rfind("Prefabs/Gameplay/", 0) == 0 ||
            rel.rfind("Prefabs/GUI/", 0) == 0 || rel.rfind("Prefabs/Screens/", 0) == 0 ||
            rel.rfind("Prefabs/TutorialMaps/", 0) == 0)
            continue;
        out.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes the templates run in the same sequence
    // on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// The state names the rules play on a piece's body animator.
const std::vector<std::string> kAnimalStates = {"Hang1", "Hang2", "Idle", "Run", "Run1", "Sleep", "Wet", "StandUp", "Lay",
                                                "Obstacle", "Dog_Idle_Bone", "Dog_Run_Bone", "Drowning", "DrowningHemstitch"};
// Asked of an animated piece that is neither cat nor dog. All five names are also in
// kAnimalStates, so this is the weaker demand.
const std::vector<std::string> kAnyPieceStates = {"Hang1", "Hang2", "Idle", "Sleep", "Run"};

// Builds one template at a time and runs only the checks that fit the components it turns out to
// have, so a new template is covered as soon as its file exists.
TEST_F(Templates, EveryTemplateBuildsWithItsPicturesAndClips) {
    auto paths = AllPieceTemplates();
    // Without a lower bound, a wrong asset folder or an over-eager filter would leave the loop
    // with little or nothing to do and the test would still pass.
    ASSERT_GT(paths.size(), 50u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // Cleared for each template so that an error is reported under the path that caused it.
        errors.clear();
        GameObject* g = TemplateLibrary::Current().Instantiate(path);
        ASSERT_NE(g, nullptr);
        // The streamed text is evaluated only when the expectation fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (auto* sr : g->GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_TRUE(sr->HasPicture()) << sr->gameObject().name() << ": " << sr->sprite;
        // Fails only if the animator has no current state and also knows none of Idle, Close and
        // Anim_Ufolight. One of the four is enough, since cages and the light have no Idle to
        // offer.
        for (auto* an : g->GetComponentsInChildren<Animator>(true))
            EXPECT_FALSE(an->currentState().empty() && !an->HasState("Idle") && !an->HasState("Close") &&
                         !an->HasState("Anim_Ufolight"))
                << an->gameObject().name() << " has no usable clip file " << an->clips;
        if (auto* piece = g->GetComponent<MyObjectBehaviour>()) {
            MyObjectRenderer* r = piece->MyRenderer.Get();
            // Used in both branches below, so the rule holds in both directions: these three names
            // must have no body animator, and a piece without one must bear one of these names,
            // apart from water and spider webs.
            bool noAnimator = piece->MyName == SpecificName::Glass || piece->MyName == SpecificName::TrashBag ||
                              piece->MyName == SpecificName::Vase;
            if (r && r->MyAnim.Get()) {
                auto* an = r->MyAnim.Get()->GetComponent<Animator>();
                ASSERT_NE(an, nullptr);
                bool animal = piece->MyType == ObjectType::Cat || piece->MyType == ObjectType::BadDog ||
                              piece->MyType == ObjectType::GoodDog;
                // A cat or dog must know all fourteen animal states, another animated piece the
                // five common ones. Each missing state gets its own failure because the loop uses
                // EXPECT.
                for (const auto& s : animal ? kAnimalStates : kAnyPieceStates) EXPECT_TRUE(an->HasState(s)) << s;
                EXPECT_FALSE(noAnimator) << "glass, bags and vases carry no animator";
            } else if (piece->MyType != ObjectType::Water && piece->MyType != ObjectType::SpiderWeb) {
                EXPECT_TRUE(noAnimator) << "a piece the rules animate has no body animator";
            }
            if (r && r->Shield.Get()) {
                EXPECT_TRUE(r->Shield.Get()->GetComponent<Animator>()->HasState("Shield_On"));
            }
            if (r && r->CageAnim.Get()) {
                EXPECT_TRUE(r->CageAnim.Get()->GetComponent<Animator>()->HasState("Close"));
            }
            if (piece->MyName == SpecificName::Alien) {
                ASSERT_NE(piece->body_transform.Get(), nullptr);
                EXPECT_TRUE(piece->body_transform.Get()->GetComponent<Animator>()->HasState("Anim_Ufolight"));
            }
        }
        // This check and the crate check below stand outside the MyObjectBehaviour branch, so they
        // also reach templates that lack that component.
        if (auto* cage = g->GetComponent<Cage>()) {
            EXPECT_TRUE(cage->Anim.Get() && cage->Anim.Get()->HasState("Close"));
        }
        if (auto* crate = g->GetComponent<BreakAbleObject>()) {
            EXPECT_TRUE(crate->Anim.Get() && crate->Anim.Get()->HasState("Break"));
        }
        // Removes the objects before the next path is built, so templates do not pile up in the
        // scene over the run.
        DestroyImmediate(g);
    }
}

// The expected values are spelled out here instead of being derived from the templates, so an
// accidental edit to a tag, type or flag in a JSON file shows up as a difference from this table.
TEST_F(Templates, PiecesCarryTheTagsAndKindsTheRulesLookFor) {
    // One expected piece. For example, the Cat row wants a solid collider and MustDrop set, BadDog
    // a solid collider without MustDrop, and Bat a trigger collider without it.
    struct Case {
        const char* path;
        const char* tag;
        ObjectType type;
        SpecificName name;
        bool trigger;
        bool mustDrop;
    };
    using OT = ObjectType;
    using SN = SpecificName;
    for (const auto& c : std::vector<Case>{
             {"Prefabs/Pieces/Cat", "Cat", OT::Cat, SN::Vex, false, true},
             {"Prefabs/Pieces/Cat_Witch", "Cat", OT::Cat, SN::Witch, false, true},
             {"Prefabs/Pieces/Cat_SolidSnake", "Cat", OT::Cat, SN::Solid_sneak, false, true},
             {"Prefabs/Pieces/Cat_Muscle", "Cat", OT::Cat, SN::Muscle, false, true},
             {"Prefabs/Pieces/BadDog", "Dog", OT::BadDog, SN::BadDog, false, false},
             {"Prefabs/Pieces/BossDog", "Dog", OT::BadDog, SN::Boss, false, false},
             {"Prefabs/Bob", "Dog", OT::GoodDog, SN::None, false, false},
             {"Prefabs/Pieces/Bat", "BatFly", OT::Bat, SN::None, true, false},
             {"Prefabs/Parrot", "Parrot", OT::Parrot, SN::None, true, false},
             {"Prefabs/Pieces/Thorn", "Trap", OT::Thorn, SN::None, true, false},
             {"Prefabs/Pieces/SpiderWeb", "SpiderWeb", OT::SpiderWeb, SN::None, true, false},
             {"Prefabs/Bone", "Bone", OT::Bone, SN::Bone, false, false},
             {"Prefabs/Pieces/Neckless", "Neckless", OT::OtherObject, SN::Neckless, false, true},
             {"Prefabs/Pieces/CatFood", "Untagged", OT::Food, SN::CatFood, false, true},
             {"Prefabs/Pieces/ChestBob", "Untagged", OT::Chest, SN::ChestBob, false, false},
             {"Prefabs/Pieces/Drain", "Drain", OT::Drain, SN::None, true, false},
             {"Prefabs/Pieces/Barrier", "Wall", OT::Barrier, SN::None, false, false},
         }) {
        SCOPED_TRACE(c.path);
        GameObject* g = TemplateLibrary::Current().Instantiate(c.path);
        ASSERT_NE(g, nullptr);
        // A row marked Untagged makes no claim about the tag, so whatever tag the template has is
        // accepted there.
        if (std::string(c.tag) != "Untagged") {
            EXPECT_EQ(g->tag(), c.tag);
        }
        auto* piece = g->GetComponent<MyObjectBehaviour>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->MyType, c.type);
        EXPECT_EQ(piece->MyName, c.name);
        EXPECT_EQ(piece->MustDrop, c.mustDrop);
        // Asserted before the next line dereferences it: a missing collider then ends the test
        // with a message instead of a crash.
        ASSERT_NE(piece->MyBoxCollider.Get(), nullptr);
        EXPECT_EQ(piece->MyBoxCollider.Get()->isTrigger, c.trigger);
        // A caught piece is parented to RootCatch, which must sit inside the renderer.
        ASSERT_NE(piece->MyRenderer.Get(), nullptr);
        EXPECT_NE(piece->MyRenderer.Get()->RootCatch.Get(), nullptr);
        DestroyImmediate(g);
    }
    // Water freezes into a floor: the frozen picture stands on ground, the liquid is what drowns.
    GameObject* water = TemplateLibrary::Current().Instantiate("Prefabs/Pieces/Water");
    ASSERT_NE(water, nullptr);
    auto* freeze = water->GetComponent<FreezeWater>();
    ASSERT_NE(freeze, nullptr);
    // Both references are needed by the lines below, so a missing one stops the test here.
    ASSERT_TRUE(freeze->Water.Get() && freeze->Frozen.Get());
    EXPECT_EQ(freeze->Water.Get()->tag(), "Water");
    EXPECT_EQ(freeze->Frozen.Get()->tag(), "Ground");
    // The template starts as liquid: the frozen object is already present but switched off.
    EXPECT_FALSE(freeze->Frozen.Get()->activeSelf());
}

// Map text refers to pieces by the names in these lists, so the test covers uniqueness, a loadable
// template behind each name, and freedom from words that have a meaning of their own.
TEST_F(Templates, EveryNameInTheMapListsResolvesAndNoneReadsAsAKeyword) {
    GameObject* map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    ASSERT_NE(map, nullptr);
    auto* pc = map->GetComponent<PuzzleController>();
    ASSERT_NE(pc, nullptr);
    // Shared by both lists, so a name that appears once among the pieces and once among the ropes
    // also counts as listed twice.
    std::set<std::string> names;
    for (const auto& list : {pc->Prefab_Metronic_List, pc->Prefab_Rope})
        for (const auto& e : list) {
            SCOPED_TRACE(e.stringValue);
            EXPECT_TRUE(names.insert(e.stringValue).second) << "listed twice";
            // An empty result from Check is the good outcome.
            EXPECT_TRUE(TemplateLibrary::Current().Check(e.gameObject.path).empty()) << e.gameObject.path;
        }
    // A piece name containing a rope name, "Hook" or "moving" would also make a rope, a hook or a
    // moving link; "Base" and "BaseCut" are keywords of their own.
    for (const auto& e : pc->Prefab_Metronic_List) {
        SCOPED_TRACE(e.stringValue);
        // These words are looked for anywhere in the name and with exact case, whereas Base and
        // BaseCut are refused only as whole names: Basement would pass, MetalChain would not. The
        // rope list is left out because Rope and Chain belong there.
        for (const char* word : {"Rope", "Chain", "Hook", "moving", "BaseTarget"})
            EXPECT_EQ(e.stringValue.find(word), std::string::npos) << word;
        EXPECT_NE(e.stringValue, "Base");
        EXPECT_NE(e.stringValue, "BaseCut");
        // Stays None if nothing is built or the object has no MyObjectBehaviour; such an entry
        // counts as no animal and must have onBase off.
        ObjectType t = ObjectType::None;
        if (GameObject* probe = e.gameObject.Instantiate()) {
            if (auto* b = probe->GetComponent<MyObjectBehaviour>()) t = b->MyType;
            DestroyImmediate(probe);
        }
        bool animal = t == ObjectType::Cat || t == ObjectType::BadDog || t == ObjectType::GoodDog;
        EXPECT_EQ(e.onBase, animal) << "animals, and only they, get automatic bases";
    }
    // Looked up in the union of the two lists, so it does not matter which of them supplies a
    // name.
    for (const char* required :
         {"Cat", "Cat1", "Cat2", "SCat", "Cat_Alien", "Cat_Dancer", "Cat_Fat", "Cat_Guitar", "Cat_Rockets", "Cat_Shark",
          "Cat_SolidSnake", "Cat_Tiger", "Cat_Vampire", "Cat_Wing", "Cat_Bullet", "Cat_Crying", "Cat_Long", "Cat_Super",
          "Cat_Thief", "Cat_Witch", "Drain", "Rope", "Chain"})
        EXPECT_TRUE(names.count(required)) << required;
    std::vector<std::string> backgrounds;
    for (auto& h : pc->List_Map) {
        ASSERT_NE(h.Get(), nullptr);
        backgrounds.push_back(h.Get()->name());
        auto* sr = h.Get()->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_TRUE(sr->HasPicture()) << sr->sprite;
    }
    // Vector equality compares order and length too, so a swapped, added or dropped background
    // fails even if every picture loads.
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"Park", "House", "DarkAlley", "Jungle", "Winter", "Drain"}));
    // One child with the tag is enough, wherever it stands among the children.
    for (const char* tag : {"Ground", "DeadArea"}) {
        bool found = false;
        for (auto* c : map->ChildObjects()) found = found || c->CompareTag(tag);
        EXPECT_TRUE(found) << tag;
    }
}

}  // namespace
}  // namespace wf
