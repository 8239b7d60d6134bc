/*
 * Checks how users are drawn into A/B tests and how the choice lasts. One weighted draw picks a
 * test or none and a second picks the option, and later instances read the stored result without
 * drawing. The static hooks randomForTests and OnABTestChosen let a test fix the draws and see the
 * choice. Only one manager may be active at a time, so the tests end one instance's scope before
 * making the next.
 */
#include <gtest/gtest.h>

#include "../ServicesFixture.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/config/ABTestManagerBase.h"

namespace wf {
namespace {

// Two options of equal weight; a focus of -1 means that no option is forced.
ABTestModel Model(std::string name, std::string state, int percentUser, int focus = -1) {
    ABTestModel m;
    m.abName = std::move(name);
    m.listOptName = {"a", "b"};
    m.listOptData = {"data-a", "data-b"};
    m.percentOpt = {50, 50};
    m.percentUser = percentUser;
    m.state = std::move(state);
    m.focusOpIdx = focus;
    return m;
}

class ABTestManagerTest : public test::ServicesFixture {
  protected:
    // The hooks are static and hold lambdas that refer to a test's local variables, so they are
    // cleared before the next test can call them.
    void TearDown() override {
        ABTestManagerBase::randomForTests = nullptr;
        ABTestManagerBase::OnABTestChosen = nullptr;
        ServicesFixture::TearDown();
    }
};

TEST_F(ABTestManagerTest, WeightedChoiceTakesTheLastIndexWhosePrecedingWeightsFitTheDraw) {
    struct Case {
        std::vector<int> weights;
        int r;
        int expected;
    };
    // The weights before each index in {80, 10, 10} add up to 0, 80 and 90: a draw of 79 fits only
    // the first, 80 also the second, 99 all three. In {50, 0, 50} a draw of 50 passes over the
    // zero weight, and with all weights zero the last index wins.
    for (const Case& c : std::vector<Case>{{{80, 10, 10}, 0, 0},
                                           {{80, 10, 10}, 79, 0},
                                           {{80, 10, 10}, 80, 1},
                                           {{80, 10, 10}, 99, 2},
                                           {{50, 0, 50}, 50, 2},
                                           {{0, 0, 0}, 0, 2}}) {
        int asked = -1;
        ABTestManagerBase::randomForTests = [&](int total) {
            asked = total;
            return c.r;
        };
        EXPECT_EQ(ABTestManagerBase::GetIndexRandom(c.weights), c.expected) << c.r;
    }
    // Unseeded: two running tests of 10 % leave 80 % of new users outside both.
    ABTestManagerBase::randomForTests = nullptr;
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i) ++counts[ABTestManagerBase::GetIndexRandom({80, 10, 10})];
    // About 16000 of the 20000 draws should fall on the first index; the tolerance of 400 is wide
    // enough that chance hardly ever fails it.
    EXPECT_NEAR(counts[0] / 20000.0, 0.8, 0.02);
    EXPECT_NEAR(counts[1] / 20000.0, 0.1, 0.02);
}

TEST_F(ABTestManagerTest, ANewUserKeepsTheDrawnTestAndOptionOnLaterRuns) {
    std::vector<ABTestModel> tests{Model("shop", "RUN", 10), Model("map", "RUN", 10)};
    // Index 0 is the 80 % outside both tests, so 85 lies in the 80 to 89 of "shop"; with options
    // of 50 and 50 a draw of 60 gives index 1.
    std::vector<int> draws{85, 60};  // the index draw lands in "shop", the option draw on "b"
    // Hands out the prepared draws in order, which relies on exactly two being asked for.
    ABTestManagerBase::randomForTests = [&](int) {
        int r = draws.front();
        draws.erase(draws.begin());
        return r;
    };
    const ABTestModel* chosen = nullptr;
    ABTestManagerBase::OnABTestChosen = [&](const ABTestModel* m) { chosen = m; };
    {
        ABTestManagerBase first;
        first.Initialize(tests, true);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->abName, "shop");
        EXPECT_EQ(first.GetABTestOption("shop"), 1);
        EXPECT_EQ(first.GetABTestData("shop"), "data-b");
        // A test the user was not drawn into answers -1.
        EXPECT_EQ(first.GetABTestOption("map"), -1);
    }
    {
        ABTestManagerBase again;  // a returning user: nothing is drawn
        // The return type is spelled out because a body that only throws would be deduced as void.
        ABTestManagerBase::randomForTests = [](int) -> int { throw std::logic_error("drawn"); };
        again.Initialize(tests, true);
        EXPECT_EQ(again.GetABTestOption("shop"), 1);
    }
    {
        ABTestManagerBase stopped;
        // The stored choice of "shop" no longer counts once that test is stopped, and "map"
        // applies although this user was never drawn into it.
        stopped.Initialize({Model("shop", "STOP", 10), Model("map", "FOCUS", 10, 0)}, true);
        EXPECT_EQ(stopped.GetABTestOption("shop"), -1);
        EXPECT_EQ(stopped.GetABTestOption("map"), 0);  // a FOCUS test forces its option on everyone
        EXPECT_EQ(stopped.GetABTestData("map"), "data-a");
    }
}

TEST_F(ABTestManagerTest, ASecondInstanceStaysInactiveAndAnUnknownStateCountsAsStopped) {
    ABTestManagerBase one;
    // Made while the first is still alive, which is what keeps it inactive.
    ABTestManagerBase two;
    EXPECT_TRUE(one.active());
    EXPECT_FALSE(two.active());
    EXPECT_TRUE(Logged("[ABTest] Must have only 1 instance!"));
    EXPECT_EQ(Model("x", "PAUSED", 10).GetState(), ABTestState::STOP);
    EXPECT_TRUE(Logged("PAUSED undefined"));
}

}  // namespace
}  // namespace wf
