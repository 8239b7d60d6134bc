/*
 * Covers how messages reach their handlers. Annouce queues a message for a later frame, while
 * AnnouceHighPriorityMessage, and SendMessage with true, deliver before they return. Handlers are
 * registered under a numeric type, and the id returned by Subscribe is what removes one. Queued
 * delivery works only after Initialize, which the fixture therefore calls for every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/Time.h"
#include "framework/core/MessageBus.h"

namespace wf {
namespace {

class MessageBusTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = MessageBus::Instance();
        bus->Initialize();
    }
    MessageBus* bus = nullptr;
    std::vector<std::string> calls;
};

// Spins on the wall clock instead of sleeping, because a sleep may overrun by an unpredictable
// amount and change how many messages fit into a frame.
void BusyWait(double seconds) {
    const double until = Time::WallClock() + seconds;
    while (Time::WallClock() < until) {
    }
}

TEST_F(MessageBusTest, QueuedMessagesBeyondTheFrameBudgetArriveInLaterFramesInOrder) {
    std::vector<int> seen;
    bus->Subscribe(7, [&](const Message& m) {
        seen.push_back(std::any_cast<int>(m.data));
        // After two handlers 14 ms are spent, still under 16.7, so a third may start and ends at
        // 21 ms. That gives the limit of three per frame checked below; a slow machine may manage
        // fewer, but at least one.
        BusyWait(0.007);  // three of these overrun one sixtieth of a second
    });
    for (int i = 0; i < 6; ++i) MessageBus::Annouce(Message(7, i));
    EXPECT_TRUE(seen.empty());  // queued, not yet delivered

    std::vector<size_t> perFrame;
    // At least one message per frame means six frames are enough for six messages. The fixed limit
    // makes a stuck queue fail the test, not hang it.
    for (int frame = 0; frame < 6 && bus->PendingCount() > 0; ++frame) {
        const size_t before = seen.size();
        engine->RunFrames(1);
        perFrame.push_back(seen.size() - before);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_GE(perFrame.size(), 2u);
    for (size_t n : perFrame) {
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 3u);
    }
}

TEST_F(MessageBusTest, NothingQueuedIsDeliveredBeforeInitialize) {
    // The old engine is destroyed first; assigning directly would build the second while the first
    // still existed. The fixture's bus pointer belongs to the first engine and must not be used
    // from here on.
    engine.reset();
    engine = std::make_unique<Engine>();
    MessageBus* fresh = MessageBus::Instance();
    int got = 0;
    fresh->Subscribe(MessageBusType::UpdateCoinBalance, [&](const Message&) { ++got; });
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
    engine->RunFrames(2);
    EXPECT_EQ(got, 0);
    fresh->Initialize();
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
    engine->RunFrames(1);
    // Two messages were announced and one arrived, so the early one is not held back and delivered
    // once the bus is initialised.
    EXPECT_EQ(got, 1);
}

// Each Subscribe adds an entry of its own, even for a handler already present, so "a" runs twice.
TEST_F(MessageBusTest, HandlersRunLastSubscribedFirstAndTwiceWhenSubscribedTwice) {
    auto a = [&](const Message&) { calls.push_back("a"); };
    bus->Subscribe(1, a);
    bus->Subscribe(1, [&](const Message&) { calls.push_back("b"); });
    bus->Subscribe(1, a);
    // The handlers above are registered under a plain 1, so this relies on UpdateCoinBalance
    // having that value.
    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::UpdateCoinBalance));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(MessageBusTest, HandlerUnsubscribingItselfMidDispatchLeavesTheOthersAlone) {
    // Declared ahead of the handler and captured by reference, since the id is known only after
    // Subscribe has returned.
    MessageBus::HandlerId selfId = 0;
    bus->Subscribe(1, [&](const Message&) { calls.push_back("first"); });
    selfId = bus->Subscribe(1, [&](const Message&) {
        calls.push_back("leaver");
        bus->Unsubscribe(1, selfId);
    });
    bus->Subscribe(1, [&](const Message&) { calls.push_back("last"); });

    bus->SendMessage(Message(1), true);
    // The leaver sits between two others, so its removal shifts the list in the middle of the
    // dispatch; "first" must still run, and only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "leaver", "first"}));
    calls.clear();
    bus->SendMessage(Message(1), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "first"}));
}

// The handler list grows while it is being walked. The message under way must keep to the handlers
// it started with, or "late" would show up in this round.
TEST_F(MessageBusTest, SubscribingDuringDispatchTakesEffectFromTheNextMessage) {
    bus->Subscribe(1, [&](const Message&) {
        calls.push_back("outer");
        bus->Subscribe(1, [&](const Message&) { calls.push_back("late"); });
    });
    bus->SendMessage(Message(1), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
}

TEST_F(MessageBusTest, UnsubscribeRemovesOnlyThatSubscriptionAndIgnoresStrangers) {
    int got = 0;
    auto h = [&](const Message&) { ++got; };
    const auto first = bus->Subscribe(1, h);
    bus->Subscribe(1, h);
    bus->Unsubscribe(1, first);
    // An unknown id, and a type without handlers, are ignored quietly; the second subscription of
    // h stays, so one call is counted.
    bus->Unsubscribe(1, 9999);
    bus->Unsubscribe(42, first);
    bus->SendMessage(Message(1), true);
    EXPECT_EQ(got, 1);
    bus->SendMessage(Message(2), true);  // a type nobody listens to
    EXPECT_EQ(got, 1);
}

}  // namespace
}  // namespace wf
