/*
 * Sends each line to stderr and to the registered sinks, with the settings and sinks kept in one
 * shared state behind a mutex. Write echoes under the lock but calls the sinks after letting it
 * go.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <iostream>
#include <map>
#include <mutex>

namespace wf {
namespace {
struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};  // read without the lock: callers look at it often
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        if (s.echo) {
            const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
            std::cerr << prefix << text << '\n';
        }
        // Working from a copy lets a sink log, or add and remove sinks, without deadlocking on the
        // mutex. A sink removed meanwhile by another thread can still receive this line.
        sinks = s.sinks;
    }
    std::string line(text);
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}
bool Log::Enabled() {
    // A relaxed read is enough for a quick look, since Write checks again under the lock.
    return State().enabled.load(std::memory_order_relaxed);
}
void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}
int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not reused after a removal.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace wf
