#pragma once
// A small publish-subscribe bus. Queued messages are delivered in arrival order during Update,
// spending at most MAX_FRAME_TIME of wall-clock time per frame; the rest wait for later frames.
// Handlers of one message run from the last subscribed to the first, over a copy of the list, so
// subscribing or unsubscribing inside a handler only affects later messages.

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/core/Message.h"
#include "framework/core/SingletonMono.h"

namespace wf {

class MessageBus : public SingletonMono<MessageBus> {
  public:
    static constexpr const char* kTypeName = "MessageBus";
    using Handler = std::function<void(const Message&)>;
    // Names one subscription; the same handler subscribed twice gets two ids.
    using HandlerId = uint64_t;

    static constexpr float MAX_FRAME_TIME = 0.016666668f;

    MessageBus();

    // Starts delivering queued messages, on a fresh queue. Start-up calls it once.
    void Initialize();
    bool IsInitialized() const { return isInit; }
    inline static bool isInitialize = false;  // set once any bus has been initialised

    // Appends a handler for the type; keep the id to unsubscribe.
    HandlerId Subscribe(int type, Handler handler);
    HandlerId Subscribe(MessageBusType type, Handler handler) {
        return Subscribe(static_cast<int>(type), std::move(handler));
    }
    // Removes that subscription from the type's list; unknown ids are ignored.
    void Unsubscribe(int type, HandlerId id);
    void Unsubscribe(MessageBusType type, HandlerId id) { Unsubscribe(static_cast<int>(type), id); }

    // immidiately: dispatch now; else queue for the per-frame delivery.
    void SendMessage(Message message, bool immidiately = false);
    // Queues on the bus singleton (created if needed); no-op while no engine runs.
    static void Annouce(Message message);
    // Dispatches at once on the bus singleton.
    static void AnnouceHighPriorityMessage(Message message);

    size_t PendingCount() const { return normalMSGs.size(); }
    void Update() override;

  private:
    struct Listener {
        HandlerId id = 0;
        Handler handler;
    };
    void Dispatch(const Message& message);

    std::unordered_map<int, std::vector<Listener>> listeners;
    std::deque<Message> normalMSGs;
    double lastBreakTime = 0;
    bool isInit = false;
    HandlerId nextId_ = 1;
};

}  // namespace wf
