/*
 * Builds game objects from JSON templates and checks the resulting tree, its references, its error
 * messages and the reuse of compiled steps. Templates reads ready-made fixture files, while
 * TemplateSteps writes its own into a temporary folder so that a test can change a file between
 * builds. Both register Holder with the type registry, since templates name component types and
 * fields by text. A failed build returns null and leaves its message in the errors list, which
 * tests clear before the next attempt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../../support/EngineTest.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace wf {
namespace {

struct Holder : Component {
    Handle<GameObject> Target;
    int Count = 0;
    bool targetSeenAtAwake = false;
    // Records whether the reference was already set when Awake ran. Looking at Target after the
    // build could not show that order.
    void Awake() override { targetSeenAtAwake = Target.Get() != nullptr; }
};

class Templates : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Resources::SetRoot(std::string(WF_TEST_FIXTURES) + "/fixtures");
        TypeRegistry::Global().Register<Holder>("Holder").Field("Target", &Holder::Target).Field("Count", &Holder::Count);
    }
    // The root is set by a static call and not on the engine object, so it is put back here for
    // whatever runs next.
    void TearDown() override {
        test::EngineTest::TearDown();
        Resources::SetRoot(WF_ASSETS_DIR);
    }
    // Counts root objects only, so a stray child under an existing object would not change the
    // number.
    size_t ObjectCount() { return engine->scenes().activeScene().GetRootGameObjects().size(); }
};

TEST_F(Templates, BuildTheTreeWithReferencesNestedTemplatesAndPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = TemplateLibrary::Current().Instantiate("Prefabs/Test/Holder", &parent->transform(), Vec3{5, 5, 0});
    ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(go->tag(), "Cat");
    EXPECT_EQ(go->transform().position(), (Vec3{5, 5, 0})) << "the position given wins over the template's";
    EXPECT_TRUE(go->transform().flipped());
    EXPECT_NEAR(go->transform().localRotationZ(), 30, 1e-4);
    EXPECT_EQ(go->transform().localScale(), (Vec3{2, 2, 2}));
    auto* holder = go->GetComponent<Holder>();
    EXPECT_EQ(holder->Count, 3);
    EXPECT_EQ(holder->Target.Get(), &go->transform().Find("Child/Grandchild")->gameObject());
    EXPECT_TRUE(holder->targetSeenAtAwake) << "references are resolved before Awake";
    Transform* leaf = go->transform().Find("NestedLeaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->gameObject().GetComponent<Holder>()->Target.Get(), &leaf->gameObject())
        << "\".\" is the nested template's own root";
    EXPECT_NEAR(leaf->localPosition().y, -1, 1e-5);
    GameObject* copy = TemplateLibrary::Current().Clone(*go);
    ASSERT_NE(copy, nullptr);
    // The clone's Target must be the grandchild inside the clone. Copying the handle as it is
    // would leave it pointing into the first tree.
    EXPECT_NE(copy->GetComponent<Holder>()->Target.Get(), holder->Target.Get()) << "a copy refers to its own parts";
}

TEST_F(Templates, BadContentNamesTheFileAndThePlaceAndMakesNothing) {
    struct Case { const char* path; const char* message; };
    for (auto [path, message] : std::vector<Case>{{"Prefabs/Test/Broken", "not valid JSON at line 1"},
                                                  {"Prefabs/Test/UnknownType", "/children/0/components/0/type: unknown component type \"NoSuchThing\""},
                                                  {"Prefabs/Test/UnknownField", "/components/0/Cuont: unknown field \"Cuont\" of Holder"},
                                                  {"Prefabs/Test/MissingPath", "no object at path \"Nobody/Here\""},
                                                  {"Prefabs/Test/Nowhere", "no such template"},
                                                  {"../Prefabs/Test/Holder", "refused"}}) {
        // Without this, errors[0] below could be the message of an earlier case.
        errors.clear();
        size_t before = ObjectCount();
        EXPECT_EQ(TemplateLibrary::Current().Instantiate(path), nullptr) << path;
        ASSERT_FALSE(errors.empty()) << path;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
        // For the path that climbs out of the root, the leading "../" is three characters and is
        // dropped, so "../Prefabs/Test/Holder" is searched for as "Prefabs/Test/Holder". The other
        // paths must appear whole.
        EXPECT_NE(errors[0].find(std::string(path).substr(path[0] == '.' ? 3 : 0)), std::string::npos) << errors[0];
        // Destruction can wait for the end of the frame, so a step passes before the roots are
        // counted again.
        engine->Step();
        EXPECT_EQ(ObjectCount(), before) << "nothing is left behind: " << path;
    }
}


// Templates are compiled once and the steps kept; these pin down when the kept steps may be used.
class TemplateSteps : public Templates {
protected:
    // The base SetUp points the root at the fixtures, so the temporary root has to be set after
    // it.
    void SetUp() override {
        Templates::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("wf_template_steps_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());  // tests run side by side
        std::filesystem::create_directories(root_ / "Prefabs");
        Resources::SetRoot(root_);
    }
    // The base TearDown moves the root back first, so the folder is no longer the resource root
    // when it is deleted.
    void TearDown() override {
        Templates::TearDown();
        std::filesystem::remove_all(root_);
    }
    // Takes a bare name, so "Inner" becomes Prefabs/Inner.json under the temporary root, and
    // replaces any earlier text. The stream is a temporary that closes at the end of the
    // statement, so the text is written out before the next build reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Prefabs" / (name + ".json")) << text;
    }
    std::filesystem::path root_;
};

TEST_F(TemplateSteps, AreKeptOnlyWhenTheyBuildAndAreDroppedWithTheCache) {
    auto& library = TemplateLibrary::Current();
    // Outer names a nested template that has no file yet, so the first build has to fail.
    Write("Outer", R"({ "name": "Outer", "children": [ { "template": "Prefabs/Inner", "name": "In" } ] })");
    EXPECT_EQ(library.Instantiate("Prefabs/Outer"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("could not be loaded"), std::string::npos) << errors.back();

    // The nested file turns up: the failed build was not kept, so it is compiled afresh.
    Write("Inner", R"({ "name": "Inner", "components": [ { "type": "Holder", "Target": ".", "Count": 1 } ] })");
    errors.clear();
    GameObject* first = library.Instantiate("Prefabs/Outer");
    ASSERT_NE(first, nullptr) << (errors.empty() ? "" : errors[0]);
    // The second build comes after a successful one and can use the kept steps. It must still give
    // a separate Holder whose "." means its own object.
    GameObject* second = library.Instantiate("Prefabs/Outer");
    ASSERT_NE(second, nullptr);
    auto* a = first->transform().Find("In")->gameObject().GetComponent<Holder>();
    auto* b = second->transform().Find("In")->gameObject().GetComponent<Holder>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Target.Get(), &a->gameObject()) << "each copy refers to its own parts";
    EXPECT_EQ(b->Target.Get(), &b->gameObject());

    // Files are read once per cache; clearing it brings in the new text and its new steps.
    Write("Inner", R"({ "name": "Inner", "components": [ { "type": "Holder", "Count": 2 } ] })");
    // The file already says 2, but the cache still answers with the text read earlier, so Count
    // stays 1 until ClearCache.
    EXPECT_EQ(library.Instantiate("Prefabs/Outer")->transform().Find("In")->gameObject().GetComponent<Holder>()->Count, 1);
    library.ClearCache();
    EXPECT_EQ(library.Instantiate("Prefabs/Outer")->transform().Find("In")->gameObject().GetComponent<Holder>()->Count, 2);
}

// The defaults differ from zero and from the values in the template, so a field that was kept can
// be told from one that was overwritten or zeroed.
struct Outline : Component {
    Vec2 Offset{5, 7};
    Vec2 Size{1, 1};
    std::vector<std::string> Names{"default"};
};

TEST_F(TemplateSteps, ValuesReadAheadLeaveEveryCopyItsOwnAndKeepWhatAMemberFormLeavesOut) {
    TypeRegistry::Global()
        .Register<Outline>("Outline")
        .Field("Offset", &Outline::Offset)
        .Field("Size", &Outline::Size)
        .Field("Names", &Outline::Names);
    // Offset names only x, so y stays at its default: {5, 7} becomes {2, 7}. Size is an array and
    // replaces both numbers. Names replaces the default list instead of adding to it.
    Write("Outline", R"({ "name": "O", "components": [
        { "type": "Outline", "Offset": { "x": 2 }, "Size": [3, 4], "Names": ["a", "b"] } ] })");
    for (int build = 0; build < 3; ++build) {  // compiled, then from the kept steps
        GameObject* go = TemplateLibrary::Current().Instantiate("Prefabs/Outline");
        ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
        auto* o = go->GetComponent<Outline>();
        EXPECT_EQ(o->Offset, (Vec2{2, 7})) << "the member form keeps the default's y, build " << build;
        EXPECT_EQ(o->Size, (Vec2{3, 4}));
        EXPECT_EQ(o->Names, (std::vector<std::string>{"a", "b"})) << "an earlier copy's change does not leak in";
        // Changes this copy after its checks. If the kept steps shared the list, the next build
        // would find three names instead of two.
        o->Names.push_back("changed by this copy");
    }
}

// A value that cannot be read must fail the same way each time, with one message per build that
// gives the template and the place in it.
TEST_F(TemplateSteps, ReportABadValueOnEveryBuild) {
    Write("BadCount", R"({ "name": "Bad", "components": [ { "type": "Holder", "Count": "three" } ] })");
    for (int build = 0; build < 2; ++build) {  // compiled, then from the kept steps
        errors.clear();
        EXPECT_EQ(TemplateLibrary::Current().Instantiate("Prefabs/BadCount"), nullptr);
        ASSERT_EQ(errors.size(), 1u) << build;
        EXPECT_EQ(errors[0], "Template \"Prefabs/BadCount\" at /components/0/Count: expected a whole number");
    }
}

}  // namespace
}  // namespace wf
