#pragma once
// One message on the bus: a type number and an optional payload of any kind.

#include <any>
#include <utility>

#include "framework/core/MessageBusType.h"

namespace wf {

class Message {
  public:
    Message() = default;
    explicit Message(int type) : messageType(type) {}
    explicit Message(MessageBusType type) : messageType(static_cast<int>(type)) {}
    Message(int type, std::any payload) : messageType(type), data(std::move(payload)) {}
    Message(MessageBusType type, std::any payload)
        : messageType(static_cast<int>(type)), data(std::move(payload)) {}

    int messageType = 0;
    std::any data;  // empty when the message carries nothing
};

}  // namespace wf
