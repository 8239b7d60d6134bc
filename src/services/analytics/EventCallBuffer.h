#pragma once
// The calls as the main thread raised them, packed one after another in one block of bytes: a
// named call takes its name's length and a few bytes more, a built one 27 bytes, and the time is
// written only when it differs from the previous call's. So raising a call writes a fraction of a
// cache line. Parameters and events made beforehand (rare) travel beside it, moved, never copied.
// The delivery thread unpacks the calls in order and hands the emptied block back to take later
// calls.

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "services/analytics/EventCall.h"

namespace wf {

class EventCallBuffer {
  public:
    // Room for about this many bytes is made at once for the calls being raised.
    static constexpr size_t kReserveBytes = 32u << 10;

    EventCallBuffer() = default;
    EventCallBuffer(EventCallBuffer&& other) noexcept { *this = std::move(other); }
    EventCallBuffer& operator=(EventCallBuffer&& other) noexcept;  // other is left empty, without room

    void Reserve(size_t bytes);
    size_t capacity() const { return capacity_; }  // in bytes
    size_t size() const { return calls_; }         // in calls
    bool empty() const { return calls_ == 0; }

    // Packs the call stamped at timeMs; its name is copied, its parameters moved along.
    void Add(int64_t timeMs, EventCall&& call) {
        if (!call.HasExtra()) {
            if (call.builder())
                AddBuilt(timeMs, call.builder(), call.type(), call.text(), call.a(), call.b(), call.flags());
            else
                AddNamed(timeMs, call.name(), call.type());
            return;
        }
        Stamp(timeMs);
        unsigned char* p = call.builder() ? PutBuilt(sizeof(uint32_t), kWithExtra, call.builder(),
                                                     call.type(), call.text(), call.a(), call.b(), call.flags())
                                          : PutNamed(sizeof(uint32_t), kWithExtra, call.name(), call.type());
        Put(p, static_cast<uint32_t>(extras_.size()));
        extras_.push_back(call.TakeExtra());
    }
    // The usual calls, packed as they are given (no EventCall is made): one a builder names, and
    // one named by the caller (the name is copied).
    void AddBuilt(int64_t timeMs, EventCall::NameBuilder builder, ANALYTIC_MODULE type, const char* text, int a,
                  int b, uint8_t flags) {
        Stamp(timeMs);
        PutBuilt(0, 0, builder, type, text, a, b, flags);
    }
    void AddNamed(int64_t timeMs, std::string_view name, ANALYTIC_MODULE type) {
        Stamp(timeMs);
        PutNamed(0, 0, name, type);
    }

    // Delivery thread: hands every call, in order, to f(const EventCall&, std::string_view key),
    // then empties the buffer (its room is kept). key is the call as packed, which tells calls
    // apart but for their time; it is empty for a call with parameters or made beforehand.
    template <class F>
    void Drain(F&& f) {
        EventCall call;
        for (size_t at = 0; at < used_;) {
            const size_t start = at;
            if (!Next(at, call)) continue;
            const std::string_view key =
                call.HasExtra()
                    ? std::string_view()
                    : std::string_view(reinterpret_cast<const char*>(bytes_.get() + start), at - start);
            f(static_cast<const EventCall&>(call), key);
        }
        clear();
    }
    void clear();

  private:
    enum : unsigned char { kTime = 0, kNamed = 1, kBuilt = 2, kWithExtra = 4 };
    static constexpr size_t kNamedBytes = 1 + 1 + sizeof(uint32_t);
    static constexpr size_t kBuiltBytes = 1 + 1 + 1 + 2 * sizeof(void*) + 2 * sizeof(int32_t);

    template <class T>
    static void Put(unsigned char*& p, T value) {
        std::memcpy(p, &value, sizeof value);
        p += sizeof value;
    }
    // The routing value in a byte; those outside 0..13 all route alike, so one stands for them.
    static unsigned char TypeByte(ANALYTIC_MODULE type) {
        const int t = static_cast<int>(type);
        return static_cast<unsigned char>(t >= 0 && t < 255 ? t : 255);
    }
    // A time record, when the time differs from the previous call's.
    void Stamp(int64_t timeMs) {
        if (timeMs == lastTime_) return;
        unsigned char* p = Room(1 + sizeof timeMs);
        *p++ = kTime;
        Put(p, timeMs);
        lastTime_ = timeMs;
    }
    // A call's record, with `more` bytes left after it for the caller to fill; answers where they start.
    unsigned char* PutBuilt(size_t more, unsigned char extraTag, EventCall::NameBuilder builder, ANALYTIC_MODULE type,
                            const char* text, int a, int b, uint8_t flags) {
        unsigned char* p = Room(kBuiltBytes + more);
        *p++ = static_cast<unsigned char>(kBuilt | extraTag);
        *p++ = TypeByte(type);
        *p++ = flags;
        Put(p, builder);
        Put(p, text);
        Put(p, static_cast<int32_t>(a));
        Put(p, static_cast<int32_t>(b));
        ++calls_;
        return p;
    }
    unsigned char* PutNamed(size_t more, unsigned char extraTag, std::string_view name, ANALYTIC_MODULE type) {
        const auto length = static_cast<uint32_t>(name.size());
        unsigned char* p = Room(kNamedBytes + length + more);
        *p++ = static_cast<unsigned char>(kNamed | extraTag);
        *p++ = TypeByte(type);
        Put(p, length);
        if (length) std::memcpy(p, name.data(), length);  // an event made beforehand has no name here
        ++calls_;
        return p + length;
    }
    unsigned char* Room(size_t bytes) {
        if (used_ + bytes > capacity_) Grow(bytes);
        unsigned char* p = bytes_.get() + used_;
        used_ += bytes;
        return p;
    }
    [[gnu::noinline]] void Grow(size_t bytes);
    // Unpacks the record at `at` into call and moves past it; false for a time record.
    bool Next(size_t& at, EventCall& call);

    std::unique_ptr<unsigned char[]> bytes_;
    size_t used_ = 0, capacity_ = 0, calls_ = 0;
    int64_t lastTime_ = std::numeric_limits<int64_t>::min();
    int64_t readTime_ = 0;  // while unpacking: the time of the calls that follow
    std::vector<std::unique_ptr<EventCall::Extra>> extras_;
};

}  // namespace wf
