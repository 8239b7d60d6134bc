#pragma once
// Packaged resources under the assets folder, looked up by resource path ("Prefabs/Maps/map demo").
// Paths that are absolute or climb out with ".." are refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

class Resources {
public:
    // The assets folder: set explicitly, else $WHISKERFALL_ASSETS, else the one beside the program,
    // else the source tree's.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Counts the times the folder was set: what was read from it is kept until this changes.
    static uint64_t RootGeneration();

    // True when the path is relative, has no "..", no backslash and no empty name.
    static bool IsSafeRelative(std::string_view resourcePath);
    // The file for a resource path, with extension appended when the path has none; nullopt when
    // the path is unsafe or the file does not exist.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                        std::string_view extension = "");
    static bool Exists(std::string_view resourcePath, std::string_view extension = "");
    // The file's bytes as text; nullopt (and an error line) when unsafe or unreadable.
    static std::optional<std::string> ReadText(std::string_view resourcePath, std::string_view extension = "");
    // Reads any file; nullopt when unreadable.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace wf
