/*
 * Fills a WorldDrawList from the sprites in the scene and checks the order of its quads and which
 * sprites are left out. The list reflects the scene as it is when Build is called, so the tests
 * call Build again after each change before reading quads.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"

namespace wf::test {
namespace {

TEST_F(RenderTest, WorldItemsSortByLayerThenOrderThenDepthThenCreation) {
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in the order they must be drawn; created shuffled.
    std::vector<Case> expected{{"sky", "Background", 100, 0}, {"far", "Default", -5, 3},
                               {"near", "Default", -5, 0},    {"first", "Default", 3, 0},
                               {"second", "Default", 3, 0},   {"spark", "Effect", -100, 0}};
    // "first" (3) is made before "second" (4): creation breaks their tie.
    for (int k : {5, 1, 3, 0, 4, 2}) {
        GameObject* go = GameObject::Create(expected[k].name);
        // The larger z is drawn first, so far at 3 comes before near at 0.
        go->transform().SetPosition({0, 0, expected[k].z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = "Sprites/red.svg";
        // The layer outranks the order: sky has the highest order yet comes first, and spark has
        // the lowest yet comes last.
        sr->sortingLayerName = expected[k].layer;
        sr->sortingOrder = expected[k].order;
    }
    WorldDrawList list;
    list.Build();
    ASSERT_EQ(list.quads().size(), expected.size());
    // Quads carry no names; read the order back through the sort keys.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.quads()[i].order, expected[i].order) << i;
        EXPECT_EQ(list.quads()[i].z, expected[i].z) << i;
    }
    // Entries 3 and 4 agree in layer, order and z, so only the creation serial can tell them
    // apart.
    EXPECT_LT(list.quads()[3].serial, list.quads()[4].serial);
}

TEST_F(RenderTest, InactiveOrDisabledSpritesAreNotDrawn) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<SpriteRenderer>()->sprite = "Sprites/red.svg";
    GameObject* b = GameObject::Create("B");
    auto* bs = b->AddComponent<SpriteRenderer>();
    bs->sprite = "Sprites/red.svg";
    WorldDrawList list;
    list.Build();
    EXPECT_EQ(list.quads().size(), 2u);
    a->SetActive(false);
    bs->SetEnabled(false);
    // The same list is built again, so the old quads must be replaced and not added to.
    list.Build();
    EXPECT_TRUE(list.quads().empty());
    a->SetActive(true);
    list.Build();
    // Only A returns, as B's renderer is still disabled.
    EXPECT_EQ(list.quads().size(), 1u);
}

}  // namespace
}  // namespace wf::test
