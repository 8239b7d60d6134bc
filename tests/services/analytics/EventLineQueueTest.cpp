#include <gtest/gtest.h>

#include "services/analytics/EventLineQueue.h"

namespace wf {
namespace {

EventLineQueue::Run RunOf(std::initializer_list<const char*> lines) {
    EventLineQueue::Run run;
    for (const char* line : lines) run.Add(line);
    return run;
}

TEST(EventLineQueue, BatchesCrossRunsAndTheOldestGoPastTheBound) {
    EventLineQueue queue;
    EXPECT_EQ(queue.Push(RunOf({R"({"a":1})", R"({"b":2})", R"({"c":3})"}), 4), 0u);
    EXPECT_EQ(queue.Push(RunOf({R"({"d":4})", R"({"e":5})"}), 4), 1u);  // a goes
    ASSERT_EQ(queue.size(), 4u);
    std::string body;
    const uint64_t pastLast = queue.Batch(3, body);
    EXPECT_EQ(body, R"([{"b":2},{"c":3},{"d":4}])");
    // While the batch was out, one more went for the bound: what is left of it goes once sent.
    queue.DropOldest(1);
    queue.DropBefore(pastLast);
    EXPECT_EQ(queue.size(), 1u);
    queue.Batch(500, body);
    EXPECT_EQ(body, R"([{"e":5}])");
    EXPECT_EQ(queue.Push(RunOf({R"({"f":6})"}), 4), 0u);
    queue.Batch(500, body);
    EXPECT_EQ(body, R"([{"e":5},{"f":6}])");
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.Batch(500, body);
    EXPECT_EQ(body, "[]");
}

}  // namespace
}  // namespace wf
