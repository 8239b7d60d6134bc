#pragma once
// Text-to-value conversions of sheet cells.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "level/diagram/ContentNumber.h"

namespace wf {

// Text-to-value conversions as the sheets use them: true/false in any letter case, decimal
// numbers with a point, enumeration value names (or their numbers).
class CsvConvert {
public:
    static bool To(std::string_view text, std::string& out) {
        out = std::string(text);
        return true;
    }
    static bool To(std::string_view text, int& out) { return ContentNumber::ParseWhole(text, out); }
    static bool To(std::string_view text, float& out) { return ContentNumber::ParseDecimal(text, out); }
    static bool To(std::string_view text, bool& out);
    template <class E>
        requires std::is_enum_v<E>
    static bool To(std::string_view text, E& out) {
        std::string_view t = ContentNumber::Trim(text);
        if constexpr (EnumNames<E>::defined) {
            for (auto& [name, value] : EnumNames<E>::values)
                if (t == name) {
                    out = value;
                    return true;
                }
        }
        int n = 0;
        if (!ContentNumber::ParseWhole(t, n)) return false;
        out = static_cast<E>(n);
        return true;
    }
};

}  // namespace wf
