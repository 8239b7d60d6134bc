#pragma once
// Numbers written by level designers and sheet editors: always a point as decimal separator,
// whatever the machine's locale. Surrounding white space and a leading "+" are accepted.

#include <string_view>

namespace wf {

class ContentNumber {
public:
    // True and out set when the whole text is a decimal number.
    static bool ParseDecimal(std::string_view text, float& out);
    // True and out set when the whole text is a whole number that fits 32 bits.
    static bool ParseWhole(std::string_view text, int& out);
    // The text without leading and trailing white space.
    static std::string_view Trim(std::string_view text);
};

}  // namespace wf
