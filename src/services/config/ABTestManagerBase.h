#pragma once
// Assigns new users to at most one running A/B test (by the tests' percents), draws its option by
// the option weights and keeps the choice under ABTEST_CURRENT; returning users keep their choice
// while the test runs, or take the option a FOCUS test forces. One instance per run.

#include <functional>
#include <string>
#include <vector>

#include "services/config/ABTestModel.h"

namespace wf {

class ABTestManagerBase {
  public:
    static constexpr const char* CHECK_NEW_USER_FOR_AB_TEST = "CHECK_NEW_USER_FOR_AB_TEST";
    static constexpr const char* ABTEST_CURRENT = "ABTEST_CURRENT";

    // The chosen test, or nullptr when a new user enters none.
    static inline std::function<void(const ABTestModel*)> OnABTestChosen;

    ABTestManagerBase();  // a second live instance logs and stays inactive
    ~ABTestManagerBase();
    ABTestManagerBase(const ABTestManagerBase&) = delete;
    ABTestManagerBase& operator=(const ABTestManagerBase&) = delete;

    void Initialize(std::vector<ABTestModel> allABTests, bool firebaseOk);
    int GetABTestOption(const std::string& name) const;
    std::string GetABTestData(const std::string& name) const;
    const ABTestModel* GetModelAB(const std::string& name) const;

    // The last index whose preceding weights sum to at most a uniform r in [0, total).
    static int GetIndexRandom(const std::vector<int>& weights);
    // Tests: the draw behind GetIndexRandom, answering r for a total.
    static inline std::function<int(int total)> randomForTests;

    bool showDebugLog = false;
    bool isEnabled = true;
    bool init = false;
    bool active() const { return active_; }
    const std::vector<ABTestModel>& lAllABTest() const { return tests_; }
    const ABTestModel* curABTestModel() const { return hasCurrent_ ? &current_ : nullptr; }

  private:
    // The test chosen for the query: the current one by name, else a listed FOCUS one.
    const ABTestModel* Chosen(const std::string& name) const;

    static inline ABTestManagerBase* _instance = nullptr;
    bool active_ = false;
    std::vector<ABTestModel> tests_;
    ABTestModel current_;
    bool hasCurrent_ = false;
};

}  // namespace wf
