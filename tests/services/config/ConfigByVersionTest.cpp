/*
 * Checks how the version lists of UpdateVersionConfig answer for an asked version. The first test
 * walks versions across the points where each list changes its answer. The second shows that an
 * object keeps its first answer until SetValue gives another.
 */
#include <gtest/gtest.h>

#include "services/config/UpdateVersionConfig.h"

namespace wf {
namespace {

TEST(ConfigByVersion, AnswersTheHighestListedVersionNotAboveTheOneAsked) {
    struct Case {
        std::string version;
        bool force, notify;
    };
    for (const Case& c : std::vector<Case>{{"0.9", true, true},
                                           {"1.0", true, true},
                                           {"1.0.2", true, true},
                                           {"1.0.3", false, true},
                                           {"1.0.3.5", false, true},
                                           {"1.0.4", false, false},
                                           {"2.1", false, false},
                                           {"banana", true, true}}) {
        SCOPED_TRACE(c.version);
        // A fresh record for each case: the first answer is cached, so a shared one would repeat
        // the answer for 0.9 at every later version.
        UpdateVersionConfig u;
        EXPECT_EQ(u.ForceUpdate.GetValueGreaterEqualTo(c.version), c.force);
        EXPECT_EQ(u.NotifyUpdate.GetValueGreaterEqualTo(c.version), c.notify);
    }
}

TEST(ConfigByVersion, TheFirstAnswerIsCachedAndSetValueReplacesIt) {
    BoolConfigByVersion none;
    EXPECT_FALSE(none.GetValueGreaterEqualTo("1.0"));
    UpdateVersionConfig u;
    EXPECT_TRUE(u.ForceUpdate.GetValueGreaterEqualTo("1.0"));
    EXPECT_TRUE(u.ForceUpdate.GetValueGreaterEqualTo("9.9"));  // cached
    u.ForceUpdate.SetValue(false);
    EXPECT_FALSE(u.ForceUpdate.GetValueGreaterEqualTo("1.0"));
}

}  // namespace
}  // namespace wf
