#include "engine/core/Object.h"

namespace wf {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<char>(1)) {}
Object::~Object() = default;

}  // namespace wf
