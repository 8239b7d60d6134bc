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

// A downloaded sheet read into rows, with what the reader had to say about it; touches nothing
// else, so it may be read on any thread.
template <class Row>
struct CsvSheet {
    std::vector<Row> rows;
    std::vector<std::string> warnings;  // for the log, in order
    std::string refusal;                // why the sheet cannot replace its table; empty when it can
};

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
    // Rows of a text already in memory; fileName names it in warnings, which go to the log, or
    // into *warnings when given.
    template <class Row>
    static std::vector<Row> LoadObjectsFromText(std::string_view text, std::string_view fileName, bool strict,
                                                std::vector<std::string>* warnings = nullptr);
    // A sheet meant to replace a table: refused unless its header names every column of Row and
    // at least one row is usable (an error page answered with 200 is neither).
    template <class Row>
    static CsvSheet<Row> ReadSheet(std::string_view text, std::string_view fileName);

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
std::vector<Row> CsvUtil::LoadObjectsFromText(std::string_view text, std::string_view fileName, bool strict,
                                              std::vector<std::string>* warnings) {
    auto warn = [warnings](std::string line) {
        if (warnings)
            warnings->push_back(std::move(line));
        else
            Log::Warning(line);
    };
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
                if (strict) warn(Str("CsvUtil: error parsing line '", lines[i], "': not enough fields"));
                continue;
            }
            const std::string& value = values[b.column.position];
            if (!b.member->set(row, value)) {
                warn(Str("CsvUtil: ", fileName, " line ", lineNumber, " column ", b.column.position + 1, " (",
                         b.column.name, "): \"", value, "\" is not a value ", b.member->name,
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

template <class Row>
CsvSheet<Row> CsvUtil::ReadSheet(std::string_view text, std::string_view fileName) {
    CsvSheet<Row> sheet;
    std::vector<std::string_view> lines = Lines(text);
    const std::vector<HeaderColumn> header = lines.empty() ? std::vector<HeaderColumn>{} : ReadHeader(lines[0]);
    std::string missing;
    for (const CsvMember<Row>& member : CsvColumns<Row>::Members()) {
        const bool found = std::any_of(header.begin(), header.end(),
                                       [&](const HeaderColumn& c) { return EqualsIgnoringCase(c.name, member.name); });
        if (!found) missing += (missing.empty() ? "" : ", ") + member.name;
    }
    if (!missing.empty()) {
        sheet.refusal = Str("its first line does not name the columns ", missing);
        return sheet;
    }
    sheet.rows = LoadObjectsFromText<Row>(text, fileName, true, &sheet.warnings);
    if (sheet.rows.empty()) sheet.refusal = "it has no usable row";
    return sheet;
}

}  // namespace wf
