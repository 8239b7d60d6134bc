#pragma once
// Files in the player's data folder, and the file encoding switch. Relative paths are taken under
// the data folder and must stay inside it (no "..", not absolute): those that do not are refused
// with an error line and treated as blank.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class FileUtilities {
public:
    using Bytes = std::vector<uint8_t>;

    // The persistent data folder (Paths::DataDir()).
    static std::filesystem::path GetWritableFolder();
    // The data folder + "/" + the relative path; nullopt when the path would leave the folder.
    static std::optional<std::filesystem::path> GetWritablePath(std::string_view relativeFilePath);

    // The file's bytes / lines; nullopt for a blank or refused path or a missing file.
    static std::optional<Bytes> LoadFile(std::string_view filePath, bool isAbsolutePath = false);
    static std::optional<std::vector<std::string>> LoadTextFile(std::string_view filePath,
                                                                bool isAbsolutePath = false);
    // The folder's regular files; none for a blank path or a missing folder.
    static std::vector<std::filesystem::path> GetFiles(std::string_view directoryPath, bool isAbsolutePath = false);
    // False for a blank path; otherwise creates the file's folder when missing and tells whether the file exists.
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath = false);

    // Creates the folder when missing and writes the whole file; the full path, or nullopt when
    // the path is blank or refused or the write failed.
    static std::optional<std::filesystem::path> SaveFile(const Bytes& bytes, std::string_view filePath,
                                                         bool isAbsolutePath = false, bool isSaveResource = false);
    // Writes each text as one line. isSaveResource also writes it under the assets folder (authoring only).
    static std::optional<std::filesystem::path> SaveTextFile(const std::vector<std::string>& strings,
                                                             std::string_view filePath, bool isAbsolutePath = false,
                                                             bool isSaveResource = false);
    // SaveFile for an absolute path; safe from any thread.
    static std::optional<std::filesystem::path> SaveFileOtherThread(const Bytes& bytes, std::string_view filePath);
    // Replaces the file as one step: written beside it, flushed to disk, then renamed over it, so a
    // crash leaves either the old or the new content, never a mix. False (and an error line) on failure.
    [[nodiscard]] static bool SaveFileAtomic(const std::filesystem::path& file, std::string_view content);

    // A free name beside file under which it can be kept aside: file + "." + tag + "-" + the UTC
    // time (YYYYmmdd-HHMMSS), with "-2", "-3"... when that is taken.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);

    // True if an existing file was deleted.
    static bool DeleteFile(std::string_view filePath, bool isAbsolutePath = false);
    // The folder under the data folder; an existing one is emptied and made again only when replace.
    static void CreateDirectory(std::string_view folder, bool replace);

    // Encrypts with the deployment key while IS_ENCYPT_GAME is on; else the text unchanged.
    static std::string EncodeData(std::string_view rawText);
    // The reverse; text that does not decrypt comes back unchanged.
    static std::string DecodeData(std::string_view encodeText);

private:
    static std::optional<std::filesystem::path> Resolve(std::string_view filePath, bool isAbsolutePath);
};

}  // namespace wf
