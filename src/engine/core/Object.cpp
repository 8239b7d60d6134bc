/*
 * Numbers objects from 1 upwards and ends their life token on destruction.
 */
#include "engine/core/Object.h"

namespace wf {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++) {}
Object::~Object() {
    EndLife();
}

}  // namespace wf
