/*
 * Decides which A/B test this user is in and answers queries about it. Initialize must run first:
 * it stores the test list, then draws a test and option for a new user or restores the saved
 * choice into current_. Queries look at current_ before the list, because current_ is a copy
 * holding the user's own option. Model pointers they return point into this object and last until
 * the next Initialize.
 */
#include "services/config/ABTestManagerBase.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/storage/PlayerPrefsHelper.h"

namespace wf {

ABTestManagerBase::ABTestManagerBase() {
    if (_instance) {
        Log::Error("[ABTest] Must have only 1 instance!");
        return;
    }
    _instance = this;
    active_ = true;
}

ABTestManagerBase::~ABTestManagerBase() {
    // A rejected second instance must not clear the registration of the live one.
    if (_instance == this) _instance = nullptr;
}

int ABTestManagerBase::GetIndexRandom(const std::vector<int>& weights) {
    if (weights.empty()) return -1;
    long long total = 0;
    for (int w : weights) total += std::max(0, w);
    int r = 0;
    if (total > 0) r = randomForTests ? randomForTests(static_cast<int>(total)) : Random::Range(0, static_cast<int>(total));
    int answer = 0;
    long long before = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // The last match wins, which steps over zero weights. For {70, 10, 20} and r = 75 the sums
        // before each index are 0, 70 and 80, so the answer is 1.
        if (before <= r) answer = static_cast<int>(i);
        before += std::max(0, weights[i]);
    }
    return answer;
}

void ABTestManagerBase::Initialize(std::vector<ABTestModel> allABTests, bool firebaseOk) {
    if (!active_) return;
    tests_ = std::move(allABTests);
    hasCurrent_ = false;
    if (showDebugLog)
        for (const auto& t : tests_)
            Log::Info(Str("[ABTest] ", t.abName, ": ", t.state, ", opt: ", t.focusOpIdx));

    const bool newUser = !PlayerPrefsHelper::HasKey(CHECK_NEW_USER_FOR_AB_TEST);
    if (newUser) {
        // The mark is written whatever firebaseOk says, so while it is stored a user is not drawn
        // again on later runs.
        PlayerPrefsHelper::SetInt(CHECK_NEW_USER_FOR_AB_TEST, 1);
        PlayerPrefsHelper::Save();
    }
    if (newUser && firebaseOk) {
        std::vector<const ABTestModel*> candidates;
        for (const auto& t : tests_)
            if (t.GetState() == ABTestState::RUN) candidates.push_back(&t);
        if (candidates.empty()) {
            init = true;
            return;
        }
        int taken = 0;
        for (auto* c : candidates) taken += c->percentUser;
        // Slot 0 stands for entering no test and takes the percents left over. Tests of 10 and 20
        // give {70, 10, 20}; when the tests add up to 100 or more, slot 0 weighs 0 and a test is
        // always drawn.
        std::vector<int> weights{std::max(0, 100 - taken)};
        for (auto* c : candidates) weights.push_back(c->percentUser);
        const int index = GetIndexRandom(weights);
        if (index <= 0) {
            if (OnABTestChosen) OnABTestChosen(nullptr);
        } else {
            // Slot 0 shifts the candidates by one. The test is copied, so the drawn option leaves
            // the listed one unchanged.
            current_ = *candidates[static_cast<size_t>(index - 1)];
            hasCurrent_ = true;
            current_.focusOpIdx = GetIndexRandom(current_.percentOpt);
            if (current_.focusOpIdx >= 0 && current_.focusOpIdx < static_cast<int>(current_.listOptName.size())) {
                if (OnABTestChosen) OnABTestChosen(&current_);
            } else {
                Log::Error("[ABTest] EventName error");
            }
            PlayerPrefsHelper::SetString(ABTEST_CURRENT, current_.ToJson().dump());
            PlayerPrefsHelper::Save();
        }
        init = true;
        return;
    }

    const std::string stored = PlayerPrefsHelper::GetString(ABTEST_CURRENT);
    if (!stored.empty()) {
        auto model = ABTestModel::FromJson(stored);
        if (!model) {
            Log::Error("[ABTest] parse Json ABTEST_CURRENT error");
        } else {
            auto listed = std::find_if(tests_.begin(), tests_.end(), [&](auto& t) { return t.abName == model->abName; });
            if (listed != tests_.end()) {
                // The listed state decides, not the stored one. RUN keeps the stored model whole,
                // option and data included; FOCUS takes the listed model and saves it. In other
                // states there is no current test, but the stored text stays and counts again if
                // the test returns to RUN.
                if (listed->GetState() == ABTestState::RUN) {
                    current_ = *model;
                    hasCurrent_ = true;
                } else if (listed->GetState() == ABTestState::FOCUS) {
                    current_ = *listed;
                    hasCurrent_ = true;
                    PlayerPrefsHelper::SetString(ABTEST_CURRENT, current_.ToJson().dump());
                    PlayerPrefsHelper::Save();
                }
            }
        }
    }
    init = true;
}

const ABTestModel* ABTestManagerBase::Chosen(const std::string& name) const {
    if (hasCurrent_ && current_.abName == name) return &current_;
    for (const auto& t : tests_)
        if (t.abName == name) return t.GetState() == ABTestState::FOCUS ? &t : nullptr;
    return nullptr;
}

int ABTestManagerBase::GetABTestOption(const std::string& name) const {
    if (!init || !isEnabled) return -1;
    const ABTestModel* m = Chosen(name);
    return m ? m->focusOpIdx : -1;
}

std::string ABTestManagerBase::GetABTestData(const std::string& name) const {
    const ABTestModel* m = Chosen(name);
    // The index may be drawn over percentOpt or read from stored text, so nothing ties it to the
    // length of listOptData.
    if (!m || m->focusOpIdx < 0 || m->focusOpIdx >= static_cast<int>(m->listOptData.size())) return "";
    return m->listOptData[static_cast<size_t>(m->focusOpIdx)];
}

const ABTestModel* ABTestManagerBase::GetModelAB(const std::string& name) const {
    if (hasCurrent_ && current_.abName == name) return &current_;
    // Unlike in Chosen, a listed test is answered here in any state.
    for (const auto& t : tests_)
        if (t.abName == name) return &t;
    return nullptr;
}

}  // namespace wf
