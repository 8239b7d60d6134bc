#pragma once
// Engine log at ordinary, warning and error level. Lines go to stderr and to any sinks listening.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace wf {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // When off, nothing is written to stderr nor sent to sinks.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Whether lines also go to stderr (sinks still get them); tests turn this off.
    static void SetEchoToStderr(bool echo);

    // Returns an id for RemoveSink. Sinks are called on the thread that logged.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Concatenates streamable values into one string: Str("level ", 3, " failed").
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream os;
    (os << ... << args);
    return os.str();
}

}  // namespace wf
