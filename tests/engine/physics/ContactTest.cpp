/*
 * Drops a dynamic box onto a static box and checks which contact callbacks arrive and where the
 * falling box ends up. The tests build the scene with MakeBox, run it for a fixed time, then read
 * either the box's height or a string log that both parties share. Handlers write through a plain
 * pointer into a vector local to the test, so that pointer has to be set before the first contact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {
namespace {

struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The normal seen by a party points towards that party: the box above reads up, the floor
        // below reads down. A normal with y of exactly 0 would also read as down.
        log->push_back(Str(name(), " hit ", c.gameObject->name(), " n=", c.normal.y > 0 ? "up" : "down"));
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(Str(name(), " entered ", other.name()));
    }
};

using Contacts = test::PhysicsTest;

TEST_F(Contacts, SolidContactReachesBothPartiesWithNormalsFacingThem) {
    std::vector<std::string> log;
    GameObject* floor = MakeBox("Floor", {0, 0}, {10, 1}, std::nullopt);
    GameObject* box = MakeBox("Box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    floor->AddComponent<ContactLog>()->log = &log;
    box->AddComponent<ContactLog>()->log = &log;
    RunSeconds(1.5f);
    // Which party is told first is left open, so the log is sorted before comparing. Exact
    // equality also proves that the resting box is not reported a second time.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Box hit Floor n=up", "Floor hit Box n=down"}));
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f) << "the box rests on the floor";
}

TEST_F(Contacts, TriggerOverlapReachesBothPartiesAndPushesNothing) {
    std::vector<std::string> log;
    GameObject* water = MakeBox("Water", {0, 0}, {10, 1}, std::nullopt);
    water->GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* cat = MakeBox("Cat", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    water->AddComponent<ContactLog>()->log = &log;
    cat->AddComponent<ContactLog>()->log = &log;
    RunSeconds(1.5f);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Cat entered Water", "Water entered Cat"}));
    // Free fall from y = 2 for 1.5 s covers about 11 units, while a box held up would stop at 1.
    EXPECT_LT(cat->transform().position().y, -1.0f) << "a trigger holds nothing up";
}

TEST_F(Contacts, PartyDeactivatedByTheFirstHandlerIsSkipped) {
    struct Vanish : Component {
        void OnCollisionEnter2D(const Collision2D& c) override { c.gameObject->SetActive(false); }
    };
    std::vector<std::string> log;
    GameObject* floor = MakeBox("Floor", {0, 0}, {10, 1}, std::nullopt);
    GameObject* box = MakeBox("Box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    // The order of the two components on a party does not matter, since Vanish hides the other
    // object and not its own.
    for (GameObject* party : {floor, box}) {
        party->AddComponent<Vanish>();
        party->AddComponent<ContactLog>()->log = &log;
    }
    RunSeconds(1.5f);
    EXPECT_EQ(log.size(), 1u) << "whoever hears first hides the other, who then hears nothing";
}

TEST_F(Contacts, IgnoredPairPassesThroughAndCanBeRestored) {
    GameObject* floor = MakeBox("Floor", {0, 0}, {10, 1}, std::nullopt);
    GameObject* box = MakeBox("Box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* ledge = MakeBox("Ledge", {0, -4}, {10, 1}, std::nullopt);
    Physics2D::IgnoreCollision(box->GetComponent<BoxCollider2D>(), floor->GetComponent<BoxCollider2D>());
    // Asked with the two colliders swapped, because the ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floor->GetComponent<BoxCollider2D>(),
                                              box->GetComponent<BoxCollider2D>()));
    RunSeconds(2.0f);
    // The ledge's top is at -4 + 0.5 = -3.5, and half the box's height puts its centre at -3.
    EXPECT_NEAR(box->transform().position().y, -3.0f, 0.03f) << "through the floor, onto the ledge";
    (void)ledge;

    // Ignoring a pair already in touch separates it at the next step.
    Physics2D::IgnoreCollision(box->GetComponent<BoxCollider2D>(), floor->GetComponent<BoxCollider2D>(),
                               false);
    // This is exactly the resting height on the floor. If the pair were still ignored, the box
    // would fall back to the ledge.
    box->transform().SetPosition({0, 1, 0});
    RunSeconds(1.0f);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
    Physics2D::IgnoreCollision(box->GetComponent<BoxCollider2D>(), floor->GetComponent<BoxCollider2D>());
    RunSeconds(1.5f);
    EXPECT_NEAR(box->transform().position().y, -3.0f, 0.03f);
}

}  // namespace
}  // namespace wf
