#pragma once
// The sheet reader: comma-separated text whose first line names the columns.
//
// Header names are trimmed, white space inside them is removed, names beginning with "#" are
// skipped (they still take a column position), and they match the row type's members whatever
// their letter case. A field is blank, a text in double quotes (a doubled quote inside stands for
// one quote), or a run of characters other than comma and line ends; a line ending in a comma has
// no value in its last column. A cell its member cannot take ("yes" for a bool, a blank number) is
// reported with the file, line and column, and that row is left out.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "level/config/CsvColumns.h"

namespace wf {

class CsvUtil {
public:
    struct HeaderColumn {
        std::string name;  // as cleaned: trimmed, no white space inside
        size_t position;
    };

    // The values of one line, in order.
    static std::vector<std::string> SplitLine(std::string_view line);
    // The usable names of a header line with their column positions.
    static std::vector<HeaderColumn> ReadHeader(std::string_view line);
    // The lines of a text without line-end characters; a leading byte-order mark is dropped.
    static std::vector<std::string_view> Lines(std::string_view text);
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);

    // Rows of the file on disk; empty (with an error line) when it cannot be read.
    template <class Row>
    static std::vector<Row> LoadObjects(const std::filesystem::path& filename, bool strict);
    // Rows of a text already in memory; fileName names it in warnings.
    template <class Row>
    static std::vector<Row> LoadObjectsFromText(std::string_view text, std::string_view fileName, bool strict);

private:
    static std::optional<std::string> ReadFile(const std::filesystem::path& filename);
};

template <class Row>
std::vector<Row> CsvUtil::LoadObjects(const std::filesystem::path& filename, bool strict) {
    auto text = ReadFile(filename);
    if (!text) return {};
    return LoadObjectsFromText<Row>(*text, filename.filename().string(), strict);
}

template <class Row>
std::vector<Row> CsvUtil::LoadObjectsFromText(std::string_view text, std::string_view fileName, bool strict) {
    std::vector<Row> rows;
    std::vector<std::string_view> lines = Lines(text);
    if (lines.empty()) return rows;

    struct Bound {
        const CsvMember<Row>* member;
        HeaderColumn column;
    };
    std::vector<Bound> bound;
    for (const HeaderColumn& column : ReadHeader(lines[0])) {
        for (const CsvMember<Row>& member : CsvColumns<Row>::Members())
            if (EqualsIgnoringCase(member.name, column.name)) {
                bound.push_back({&member, column});
                break;
            }
    }

    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        size_t lineNumber = i + 1;
        std::vector<std::string> values = SplitLine(lines[i]);
        Row row{};
        bool anySet = false;
        bool bad = false;
        for (const Bound& b : bound) {
            if (b.column.position >= values.size()) {
                if (strict) Log::Warning(Str("CsvUtil: error parsing line '", lines[i], "': not enough fields"));
                continue;
            }
            const std::string& value = values[b.column.position];
            if (!b.member->set(row, value)) {
                Log::Warning(Str("CsvUtil: ", fileName, " line ", lineNumber, " column ", b.column.position + 1,
                                 " (", b.column.name, "): \"", value, "\" is not a value ", b.member->name,
                                 " can take; the row is skipped"));
                bad = true;
                break;
            }
            anySet = true;
        }
        if (anySet && !bad) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace wf
