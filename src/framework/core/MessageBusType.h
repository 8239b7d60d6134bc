#pragma once
// The message type numbers carried on the message bus.

namespace wf {

enum class MessageBusType : int {
    UpdateCoinBalance = 1,  // coins changed; coin counters recount
};

}  // namespace wf
