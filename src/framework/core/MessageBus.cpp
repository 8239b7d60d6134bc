/*
 * Delivers messages to the handlers subscribed to their type number. Immediate messages go
 * straight to Dispatch, while the others wait in normalMSGs until Update passes them to the same
 * method. Update does nothing before Initialize, but immediate dispatch does not depend on it.
 */
#include "framework/core/MessageBus.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace wf {

MessageBus::MessageBus() {
    listeners.reserve(50);
}

void MessageBus::Initialize() {
    // Messages queued before this call are discarded; subscriptions stay.
    normalMSGs = {};
    isInitialize = true;
    isInit = true;
}

MessageBus::HandlerId MessageBus::Subscribe(int type, Handler handler) {
    auto& list = listeners[type];
    if (list.capacity() == 0) list.reserve(20);
    const HandlerId id = nextId_++;
    list.push_back({id, std::move(handler)});
    return id;
}

void MessageBus::Unsubscribe(int type, HandlerId id) {
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
    if (found != list.end()) list.erase(found);
}

void MessageBus::SendMessage(Message message, bool immidiately) {
    if (immidiately)
        Dispatch(message);
    else
        normalMSGs.push_back(std::move(message));
}

void MessageBus::Annouce(Message message) {
    if (MessageBus* bus = Instance()) bus->SendMessage(std::move(message), false);
}

void MessageBus::AnnouceHighPriorityMessage(Message message) {
    if (MessageBus* bus = Instance()) bus->SendMessage(std::move(message), true);
}

void MessageBus::Dispatch(const Message& message) {
    auto it = listeners.find(message.messageType);
    if (it == listeners.end() || it->second.empty()) return;
    // A handler may subscribe and make the vector reallocate, so the loop needs its own copy. A
    // handler removed during the loop still receives this message.
    const std::vector<Listener> snapshot = it->second;
    for (auto l = snapshot.rbegin(); l != snapshot.rend(); ++l)
        if (l->handler) l->handler(message);
}

void MessageBus::Update() {
    if (!isInit || normalMSGs.empty()) return;
    lastBreakTime = Time::WallClock();
    while (!normalMSGs.empty()) {
        // The message leaves the queue before dispatch because handlers may append to it; what
        // they add can still be delivered in this same loop.
        Message message = std::move(normalMSGs.front());
        normalMSGs.pop_front();
        Dispatch(message);
        // Checked after each dispatch, so at least one message goes out per frame: a 20 ms handler
        // exceeds the limit, and the rest wait.
        if (Time::WallClock() - lastBreakTime >= MAX_FRAME_TIME) break;
    }
}

}  // namespace wf
