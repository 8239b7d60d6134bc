/*
 * Converts a sheet cell to a bool, ignoring surrounding blanks and letter case; other text fails
 * and leaves out unchanged.
 */
#include "level/config/CsvConvert.h"

#include <cctype>

namespace wf {

bool CsvConvert::To(std::string_view text, bool& out) {
    std::string_view t = ContentNumber::Trim(text);
    // Only t is lowered, so word must be given in lower case.
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace wf
