#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

namespace wf {
namespace {

struct Shape : Component {};
struct Square : Shape {};
struct Circle : Shape {};
// A second polymorphic base puts the Noisy part away from the start of the object.
struct Noisy {
    virtual ~Noisy() = default;
    int volume = 7;
};
struct LoudSquare : Square, Noisy {};

using ComponentCasts = test::EngineTest;

// The remembered answer must be the one dynamic_cast gives, for each concrete class asked about
// in either order, and for a base found at an offset.
TEST_F(ComponentCasts, AgreeWithDynamicCastForEveryClassAndTarget) {
    GameObject* g = GameObject::Create("G");
    std::vector<Component*> parts = {g->AddComponent<Square>(), g->AddComponent<Circle>(),
                                     g->AddComponent<LoudSquare>(), g->AddComponent<Square>()};
    for (int round = 0; round < 2; ++round) {  // the second round is answered from the table
        for (Component* c : parts) {
            EXPECT_EQ(ComponentCast<Shape>(c), dynamic_cast<Shape*>(c));
            EXPECT_EQ(ComponentCast<Square>(c), dynamic_cast<Square*>(c));
            EXPECT_EQ(ComponentCast<Circle>(c), dynamic_cast<Circle*>(c));
            EXPECT_EQ(ComponentCast<Noisy>(c), dynamic_cast<Noisy*>(c));
            EXPECT_EQ(ComponentCast<LoudSquare>(c), dynamic_cast<LoudSquare*>(c));
        }
    }
    ASSERT_NE(ComponentCast<Noisy>(parts[2]), nullptr);
    EXPECT_EQ(ComponentCast<Noisy>(parts[2])->volume, 7);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);

    std::vector<Square*> squares;
    g->GetComponents(squares);
    EXPECT_EQ(squares.size(), 3u);
    EXPECT_EQ(g->GetComponent<Circle>(), parts[1]);
    EXPECT_EQ(g->GetComponent<Noisy>(), dynamic_cast<Noisy*>(parts[2]));
}

}  // namespace
}  // namespace wf
