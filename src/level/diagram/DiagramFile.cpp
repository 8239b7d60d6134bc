/*
 * Interprets the optional text attributes of a diagram object.
 */
#include "level/diagram/DiagramFile.h"

#include "level/diagram/ContentNumber.h"

namespace wf {

// Text that is no whole number falls through to the next source, so HasHint can be true while this
// gives nothing.
std::optional<int> Mxobject::HintNumber() const {
    int n = 0;
    if (Hint && ContentNumber::ParseWhole(*Hint, n)) return n;
    if (Hint2 && ContentNumber::ParseWhole(*Hint2, n)) return n;
    return std::nullopt;
}

bool Mxobject::HasHint() const {
    auto present = [](const std::optional<std::string>& s) { return s && !ContentNumber::Trim(*s).empty(); };
    return present(Hint) || present(Hint2);
}

std::string Mxobject::DisplayId() const { return Id ? *Id : std::string("(no id)"); }

}  // namespace wf
