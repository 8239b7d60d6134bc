/*
 * Turns an outcome into one line of numbers and back. Encode puts a count before each list and
 * Decode reads the fields in the same order, so a change to one needs the same change in the
 * other.
 */
#include "tools/solve/ScheduleOutcome.h"

#include <cstring>
#include <sstream>

namespace wf {

std::string ScheduleOutcome::Encode() const {
    std::ostringstream s;
    // The end time goes as its bits: a decimal float would come back rounded.
    uint32_t endBits = 0;
    std::memcpy(&endBits, &endSeconds, sizeof endBits);
    s << static_cast<int>(verdict) << ' ' << moot << ' ' << restDigest << ' ' << endBits << ' ' << cutBySwipe.size();
    // Swipes that cut {2} and {} go as "2 1 2 0", the first 2 being the count written above: an
    // empty list keeps its place.
    for (auto& c : cutBySwipe) {
        s << ' ' << c.size();
        for (int r : c) s << ' ' << r;
    }
    s << ' ' << whole.size();
    for (int r : whole) s << ' ' << r;
    s << ' ' << moments.size();
    // Moments lie on the 0.01 s grid: sent as whole hundredths, they come back bit for bit.
    for (float m : moments) s << ' ' << static_cast<long>(m * 100.0f + 0.5f);
    return s.str();
}

bool ScheduleOutcome::Decode(const std::string& line, ScheduleOutcome& o) {
    std::istringstream s(line);
    // Starts from the defaults; when false is returned, o may be left partly filled.
    o = {};
    int verdict = 0;
    size_t count = 0;
    uint32_t endBits = 0;
    if (!(s >> verdict >> o.moot >> o.restDigest >> endBits >> count)) return false;
    std::memcpy(&o.endSeconds, &endBits, sizeof endBits);
    o.verdict = static_cast<PlayVerdict>(verdict);
    o.cutBySwipe.resize(count);
    for (auto& c : o.cutBySwipe) {
        size_t k = 0;
        if (!(s >> k)) return false;
        c.resize(k);
        for (int& r : c)
            if (!(s >> r)) return false;
    }
    if (!(s >> count)) return false;
    o.whole.resize(count);
    for (int& r : o.whole)
        if (!(s >> r)) return false;
    if (!(s >> count)) return false;
    for (size_t i = 0; i < count; ++i) {
        long hundredths = 0;
        if (!(s >> hundredths)) return false;
        // 110 comes back as 1.10, through the same division by 100 that put the moment on the
        // grid.
        o.moments.push_back(static_cast<float>(hundredths) / 100.0f);
    }
    return true;
}

}  // namespace wf
