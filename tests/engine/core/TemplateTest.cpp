#include <gtest/gtest.h>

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
    void Awake() override { targetSeenAtAwake = Target.Get() != nullptr; }
};

class Templates : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Resources::SetRoot(std::string(WF_TEST_FIXTURES) + "/fixtures");
        TypeRegistry::Global().Register<Holder>("Holder").Field("Target", &Holder::Target).Field("Count", &Holder::Count);
    }
    void TearDown() override {
        test::EngineTest::TearDown();
        Resources::SetRoot(WF_ASSETS_DIR);
    }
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
        errors.clear();
        size_t before = ObjectCount();
        EXPECT_EQ(TemplateLibrary::Current().Instantiate(path), nullptr) << path;
        ASSERT_FALSE(errors.empty()) << path;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string(path).substr(path[0] == '.' ? 3 : 0)), std::string::npos) << errors[0];
        engine->Step();
        EXPECT_EQ(ObjectCount(), before) << "nothing is left behind: " << path;
    }
}

}  // namespace
}  // namespace wf
