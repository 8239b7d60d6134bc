#pragma once
// Window tests: the display drivers (X, GL, dbus) keep allocations past their unloading; they are
// not ours, so leak checking is off while a window test holds one of these.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wf::test {

class DisplayLeakGuard {
public:
#if defined(__SANITIZE_ADDRESS__)
    DisplayLeakGuard() { __lsan_disable(); }
    ~DisplayLeakGuard() { __lsan_enable(); }
#else
    DisplayLeakGuard() = default;
#endif
    DisplayLeakGuard(const DisplayLeakGuard&) = delete;
    DisplayLeakGuard& operator=(const DisplayLeakGuard&) = delete;
};

}  // namespace wf::test
