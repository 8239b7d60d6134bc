/*
 * Holds the growth, emptying and unpacking of the packed call records. Next must read the fields
 * in exactly the order and sizes in which PutBuilt, PutNamed and Add wrote them.
 */
#include "services/analytics/EventCallBuffer.h"

#include <algorithm>

namespace wf {
namespace {

template <class T>
T Get(const unsigned char*& p) {
    // Records are packed without padding, so a value may be unaligned and has to be copied out.
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

}  // namespace

EventCallBuffer& EventCallBuffer::operator=(EventCallBuffer&& other) noexcept {
    if (this == &other) return *this;
    bytes_ = std::move(other.bytes_);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    calls_ = std::exchange(other.calls_, 0);
    lastTime_ = std::exchange(other.lastTime_, std::numeric_limits<int64_t>::min());
    extras_ = std::move(other.extras_);
    other.extras_.clear();
    return *this;
}

void EventCallBuffer::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    auto grown = std::make_unique_for_overwrite<unsigned char[]>(bytes);
    if (used_) std::memcpy(grown.get(), bytes_.get(), used_);
    bytes_ = std::move(grown);
    capacity_ = bytes;
}

void EventCallBuffer::Grow(size_t bytes) {
    // Doubling keeps regrowth rare, and used_ + bytes covers a record longer than that. With 32768
    // bytes full, a 27-byte record leads to 65536.
    Reserve(std::max({kReserveBytes, 2 * capacity_, used_ + bytes}));
}

void EventCallBuffer::clear() {
    used_ = 0;
    calls_ = 0;
    // Makes the next call write a time record again, so a refilled block never relies on a time
    // read earlier.
    lastTime_ = std::numeric_limits<int64_t>::min();
    extras_.clear();
}

bool EventCallBuffer::Next(size_t& at, EventCall& call) {
    const unsigned char* p = bytes_.get() + at;
    const unsigned char tag = *p++;
    if (tag == kTime) {
        readTime_ = Get<int64_t>(p);
        at = static_cast<size_t>(p - bytes_.get());
        return false;
    }
    const auto type = static_cast<ANALYTIC_MODULE>(*p++);
    if ((tag & ~kWithExtra) == kBuilt) {
        const uint8_t flags = *p++;
        const auto builder = Get<EventCall::NameBuilder>(p);
        const auto text = Get<const char*>(p);
        const int a = Get<int32_t>(p);
        const int b = Get<int32_t>(p);
        call = EventCall(builder, type, text, a, b, flags);
    } else {
        const auto length = Get<uint32_t>(p);
        // The name is a view into the block, good only until the block is refilled or replaced.
        call = EventCall(std::string_view(reinterpret_cast<const char*>(p), length), type);
        p += length;
    }
    // The extra is moved out, so a record can be unpacked only once.
    if (tag & kWithExtra) call.SetExtra(std::move(extras_[Get<uint32_t>(p)]));
    call.timeMs = readTime_;
    at = static_cast<size_t>(p - bytes_.get());
    return true;
}

}  // namespace wf
