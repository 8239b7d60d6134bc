/*
 * Writes an analytics event as one line of JSON by appending to a string the caller owns. The time
 * part opens the object and the rest closes it, so the two halves make valid JSON only in that
 * order and in the same string. Parameter values go through AppendValue, which picks a writer by
 * the type held, while keys, names and texts pass through AppendString, which escapes them. The
 * one state kept between calls is the text of the last second, held per thread, so no lock is
 * needed.
 */
#include "services/analytics/AnalyticsEvent.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace wf {
namespace {

// The length of the UTF-8 character that starts at text[i] (valid), or of the longest start of
// one found there (not valid: it becomes one U+FFFD, at least one byte long).
size_t Utf8Length(std::string_view text, size_t i, bool& valid) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Bytes 80 to BF cannot start a character, and C0 and C1 would start only overlong forms. They
    // reach the last branch, whose length of 1 keeps the caller's loop moving.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        valid = false;
        return 1;
    }
    // Counts the bytes that belong together, stopping at the first that does not fit or at the end
    // of the text. E2 82 followed by a quote gives k = 2 with n = 3: both bytes become one U+FFFD,
    // and the quote is left to be escaped as usual.
    size_t k = 1;
    for (; k < n && i + k < text.size(); ++k) {
        const unsigned char c = byte(i + k);
        if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) break;
    }
    valid = k == n;
    return k;
}

// Quotes and escapes text for JSON. Each pass of the loop takes a plain run, one escaped byte or
// one UTF-8 character, and i must grow in each of them.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            size_t run = i + 1;  // plain characters go in one piece
            while (run < text.size()) {
                const unsigned char d = static_cast<unsigned char>(text[run]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
                ++run;
            }
            out.append(text.data() + i, run - i);
            i = run;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    bool valid = false;
                    const size_t n = Utf8Length(text, i, valid);
                    if (valid)
                        out.append(text.data() + i, n);
                    else
                        out += "\xEF\xBF\xBD";  // U+FFFD
                    // i now stands past the whole character, so the continue has to skip the ++i
                    // below, which would swallow the next byte.
                    i += n;
                    continue;
                }
        }
        ++i;
    }
    out.push_back('"');
}

template <class Integer>
void AppendInteger(std::string& out, Integer v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room here.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// The shortest text that reads back as v, as a decimal in [1e-4, 1e15) and with an exponent
// outside, always showing it is not a whole number type ("2.0", not "2"); null when not finite.
void AppendDecimal(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // The sign is written first, so the code below sees only positive values and minus zero comes
    // out as "-0.0".
    if (std::signbit(v)) {
        out.push_back('-');
        v = -v;
    }
    if (v == 0) {
        out += "0.0";
        return;
    }
    char sci[32];  // d.ddde±XX
    const char* end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
    const char* e = static_cast<const char*>(std::memchr(sci, 'e', static_cast<size_t>(end - sci)));
    // The shortest form of a double has at most 17 digits, so 24 are enough.
    char digits[24];
    int k = 0;
    for (const char* p = sci; p < e; ++p)
        if (*p != '.') digits[k++] = *p;
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a '+' is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // This comes to exponent + 1. For 1234.5 the text is "1.2345e+03": k = 5, exponent = 3, n = 4,
    // so the point goes after the fourth digit.
    const int n = k + (exponent - (k - 1));  // where the point goes, counted in digits
    if (k <= n && n <= 15) {
        // Whole numbers: 1500 has digits "15" and n = 4, so two zeros and ".0" are added.
        out.append(digits, static_cast<size_t>(k));
        out.append(static_cast<size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, static_cast<size_t>(n));
        out.push_back('.');
        out.append(digits + n, static_cast<size_t>(k - n));
    } else if (-4 < n && n <= 0) {
        // 0.00012 has digits "12" and n = -3, so three zeros follow the point.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out.append(digits, static_cast<size_t>(k));
    } else {
        // 1e15 has n = 16, one too many for a plain decimal, and is written "1e+15".
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits + 1, static_cast<size_t>(k - 1));
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", n - 1 < 0 ? '-' : '+', std::abs(n - 1));
        out += exp;
    }
}

void AppendValue(std::string& out, const EventValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // bool needs its own branch ahead of the integers, because std::to_chars has no usable
            // overload for it.
            if constexpr (std::is_same_v<V, std::monostate>)
                out += "null";
            else if constexpr (std::is_same_v<V, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>)
                AppendString(out, v);
            else if constexpr (std::is_floating_point_v<V>)
                AppendDecimal(out, static_cast<double>(v));
            else
                AppendInteger(out, v);
        },
        value);
}

// "2025-12-25T22:00:00" for a time in whole seconds; the events of one second share the work.
const char* SecondsText(std::time_t seconds) {
    // The returned pointer leads to this buffer, so it must be used before the same thread asks
    // for another second.
    thread_local std::time_t cached = -1;
    thread_local char text[64];
    if (seconds != cached) {
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        cached = seconds;
    }
    return text;
}

}  // namespace

void AnalyticsEvent::AppendJsonLine(std::string& out) const {
    AppendTimeField(out, timeMs);
    AppendAfterTime(out);
}

// The second and the milliseconds are split so that SecondsText can reuse its text. 1234567
// becomes 1234 s and 567 ms, written as 1970-01-01T00:20:34.567Z. The object's brace is left open
// for AppendAfterTime.
void AnalyticsEvent::AppendTimeField(std::string& out, int64_t timeMs) {
    const int ms = static_cast<int>(timeMs % 1000);
    const char millis[] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                           static_cast<char>('0' + ms % 10), 'Z', '"'};
    out += "{\"time\":\"";
    out += SecondsText(static_cast<std::time_t>(timeMs / 1000));
    out.append(millis, sizeof millis);
}

void AnalyticsEvent::AppendAfterTime(std::string& out) const {
    out += ",\"target\":";
    AppendString(out, target);
    out += ",\"name\":";
    AppendString(out, name);
    out += ",\"params\":{";
    // A key given twice is written once, where it first came, with the value it was given last.
    bool first = true;
    // Each key is compared with all the others, which needs no extra memory and suits short
    // tables. For a=1, b=2, a=3 the first pass finds last = 2 and writes a as 3, then b is
    // written, and the third entry is skipped as repeated.
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string& key = params[i].first;
        bool repeated = false;
        for (size_t j = 0; j < i && !repeated; ++j) repeated = params[j].first == key;
        if (repeated) continue;
        size_t last = i;
        for (size_t j = i + 1; j < params.size(); ++j)
            if (params[j].first == key) last = j;
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key);
        out.push_back(':');
        AppendValue(out, params[last].second);
    }
    // Closes the parameters and the object that AppendTimeField opened. No line break is added, so
    // a caller writing several lines has to add its own.
    out += "}}";
}

std::string AnalyticsEvent::ToJsonLine() const {
    std::string line;
    AppendJsonLine(line);
    return line;
}

}  // namespace wf
