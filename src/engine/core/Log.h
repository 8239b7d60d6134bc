#pragma once
// Engine log at ordinary, warning and error level. Lines go to stderr and to any sinks listening.

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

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

namespace detail {
// Appends one value as a stream would write it; text, characters and numbers skip the stream.
template <class T>
void AppendStreamed(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
        out.push_back(static_cast<char>(value));
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value) out.append(value);  // a stream writes nothing for a null text
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out.append(std::string_view(value));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        out.append(std::to_string(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[64];  // a stream's default for decimals: six significant digits, as %g
        int n = std::is_same_v<T, long double> ? std::snprintf(text, sizeof text, "%Lg", static_cast<long double>(value))
                                               : std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        if (n > 0) out.append(text, static_cast<size_t>(n));
    } else {
        std::ostringstream os;
        os << value;
        out.append(os.str());
    }
}
}  // namespace detail

// Concatenates streamable values into one string, as a stream writes them: Str("level ", 3, " failed").
template <class... Args>
std::string Str(const Args&... args) {
    std::string out;
    (detail::AppendStreamed(out, args), ...);
    return out;
}

}  // namespace wf
