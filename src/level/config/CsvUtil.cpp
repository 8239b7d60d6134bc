/*
 * Breaks sheet text into lines, header names and field values for the row loaders in the header. A
 * loader calls Lines first, passes the first line to ReadHeader and the others to SplitLine, then
 * picks values by the column positions ReadHeader kept. Lines returns views into the caller's
 * text, which must outlive them.
 */
#include "level/config/CsvUtil.h"

#include "engine/core/Resources.h"

namespace wf {

std::vector<std::string> CsvUtil::SplitLine(std::string_view line) {
    std::vector<std::string> values;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        std::string value;
        // i stays on the comma, which the step at the end of the loop consumes.
        if (line[i] == ',') {
            // A blank field.
        } else if (line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    // A doubled quote is one literal quote and the field goes on: "a""b" yields
                    // a"b. A single one closes it.
                    if (i + 1 < n && line[i + 1] == '"') {
                        value.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value.push_back(line[i++]);
            }
            // Anything between the closing quote and the comma belongs to the same field.
            while (i < n && line[i] != ',' && line[i] != '\r' && line[i] != '\n') value.push_back(line[i++]);
        } else {
            while (i < n && line[i] != ',' && line[i] != '\r' && line[i] != '\n') value.push_back(line[i++]);
        }
        values.push_back(std::move(value));
        // So "a,,b" gives three values but "a," only one.
        if (i < n && line[i] == ',') ++i;  // a comma at the very end leaves the last field without value
        else break;
    }
    return values;
}

std::vector<CsvUtil::HeaderColumn> CsvUtil::ReadHeader(std::string_view line) {
    std::vector<HeaderColumn> columns;
    std::vector<std::string> names = SplitLine(line);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string name;
        for (char c : ContentNumber::Trim(names[i]))
            if (!std::isspace(static_cast<unsigned char>(c))) name.push_back(c);
        if (name.empty() || name[0] == '#') continue;
        // Keeps the original position, so skipped names do not shift later columns:
        // "Level,#note,Is Hard" gives Level at 0 and IsHard at 2.
        columns.push_back({std::move(name), i});
    }
    return columns;
}

std::vector<std::string_view> CsvUtil::Lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Empty lines are kept, so that an index plus one is the line number used in warnings.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool CsvUtil::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> CsvUtil::ReadFile(const std::filesystem::path& filename) {
    auto text = Resources::ReadFile(filename);
    if (!text) Log::Error(Str("CsvUtil: cannot read ", filename.string()));
    return text;
}

}  // namespace wf
