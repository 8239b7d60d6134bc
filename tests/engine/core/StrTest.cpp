/*
 * Checks that Str joins its arguments into the same text an output stream would give, mostly by
 * comparing it with Streamed for the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace wf {
namespace {

template <class T>
std::string Streamed(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

// Log lines and error texts are built with Str: it must write every value as a stream does.
TEST(Str, WritesEveryValueAsAStreamWould) {
    // Inserting a null char pointer into a stream is undefined, so the expected text is written
    // out here: null adds nothing.
    const char* none = nullptr;
    EXPECT_EQ(Str(none, "|"), "|");
    EXPECT_EQ(Str("a", std::string("b"), std::string_view("c"), 'd'), "abcd");
    EXPECT_EQ(Str(static_cast<signed char>('x'), static_cast<unsigned char>('y')), "xy");
    EXPECT_EQ(Str(true, false), Streamed(true) + Streamed(false));
    // The smallest long long has no positive counterpart, so code that negates before writing
    // digits would fail on it.
    for (long long v : {0LL, -1LL, 42LL, std::numeric_limits<long long>::min()}) EXPECT_EQ(Str(v), Streamed(v));
    EXPECT_EQ(Str(std::numeric_limits<uint64_t>::max()), Streamed(std::numeric_limits<uint64_t>::max()));
    // Comparing text lets NaN be checked, though it never equals itself, and tells -0.0 from 0.0.
    for (double v : {0.0, -0.0, 0.1, 1.5, 1e-7, 123456789.0, 2.0 / 3.0, -1e300, std::numeric_limits<double>::infinity(),
                     std::nan("")})
        EXPECT_EQ(Str(v), Streamed(v)) << v;
    for (float v : {0.25f, 3.14159265f, 1e20f}) EXPECT_EQ(Str(v), Streamed(v)) << v;
    EXPECT_EQ(Str(1.5L), Streamed(1.5L));
    std::filesystem::path p = "Prefabs/Cat";
    EXPECT_EQ(Str(p), Streamed(p)) << "other types go through a stream";
}

}  // namespace
}  // namespace wf
