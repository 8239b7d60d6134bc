#pragma once
// The designer's palette: a draw.io custom shape library ("mxlibrary") with one entry per piece
// the map template knows (its picture as an image shape at the size that builds it at scale 1,
// carrying the properties our diagram reader reads), one per builder keyword (hook, base, the
// random cats, the drain) and one connector per rope kind and link. Dragging entries into a page
// gives a diagram the game builds as it stands.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wf {

class DrawioPalette {
public:
    struct Entry {
        std::string title;
        std::string xml;  // the entry's mxGraphModel
        int w = 0, h = 0;
    };

    // The entries for the content folder (holding Prefabs/); nullopt with the reason in why when
    // the map template cannot be read.
    static std::optional<std::vector<Entry>> Entries(const std::filesystem::path& content, std::string& why);
    // The library file's text for the entries.
    static std::string Library(const std::vector<Entry>& entries);
};

}  // namespace wf
