#pragma once
// Reads a draw.io file into the diagram model. Cells with custom properties are read whether
// draw.io wrote them as "object" or "UserObject"; a page saved compressed is inflated first.
// Of several pages the first is the level.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/diagram/DiagramFile.h"

namespace wf {

struct DiagramReadResult {
    std::optional<DiagramFile> File;  // empty when the text is not a readable diagram
    std::string Error;                // why it is not, naming the source
    bool Compressed = false;          // the first page was stored compressed
    bool UsedUserObject = false;      // some cells of the first page were "UserObject"
    int Pages = 0;                    // number of "diagram" elements in the file

    explicit operator bool() const { return File.has_value(); }
};

class DiagramReader {
public:
    // Reads a whole file given as text; sourceName names it in the error.
    [[nodiscard]] static DiagramReadResult LoadDiagramWithContent(std::string_view xmlContent,
                                                                  std::string_view sourceName = "diagram");
    // The same for a file on disk.
    [[nodiscard]] static DiagramReadResult LoadDiagram(const std::filesystem::path& path);

    // A compressed page may inflate to at most this much; a real level's model is some kilobytes.
    static constexpr size_t kMaxInflatedBytes = size_t{64} << 20;

    // The model text of a compressed page: Base64, then raw DEFLATE, then URL-encoding undone.
    // nullopt when the text is not such data or inflates past kMaxInflatedBytes; why then says which.
    static std::optional<std::string> InflatePage(std::string_view pageText, std::string* why = nullptr);
};

}  // namespace wf
