/*
 * Reads, writes, lists and deletes files under the data folder or at absolute paths, and encodes
 * or decodes text according to the storage settings. Calls that work on a string path first turn
 * it into a full path through Resolve, so a blank or refused one ends the call before the disk is
 * touched. Plain saves share WriteWhole, which truncates the target and fills it in place, while
 * SaveFileAtomic fills a temporary file and renames it over the target. No state is kept between
 * calls.
 */
#include "framework/storage/FileUtilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "framework/storage/Encryption.h"
#include "framework/storage/StorageSettings.h"

namespace wf {
namespace fs = std::filesystem;

namespace {

// One write call may accept fewer bytes than asked, so the loop goes on from where it stopped: of
// 10 bytes with 4 accepted, data moves on by 4 and size drops to 6. A signal that interrupts the
// call (EINTR) is not an error and is retried. On false, errno still holds the reason, which
// SaveFileAtomic logs.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Success is judged by the error code, because create_directories also returns false when the
// folder already exists. A bare name such as "a.txt" has no parent to create and passes.
bool EnsureParent(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) Log::Error(Str("Folder ", file.parent_path().string(), " could not be created: ", ec.message()));
    return !ec;
}

bool WriteWhole(const fs::path& file, const char* data, size_t size) {
    if (!EnsureParent(file)) return false;
    // If the open fails, the write does nothing and the stream still tests false below, so no
    // separate open check is needed.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) {
        Log::Error(Str("File ", file.string(), " could not be written"));
        return false;
    }
    return true;
}

}  // namespace

fs::path FileUtilities::GetWritableFolder() { return Paths::DataDir(); }

std::optional<fs::path> FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
    // This check must precede the join: with std::filesystem, joining an absolute path drops the
    // left side, so the data folder would vanish from the result.
    if (!Resources::IsSafeRelative(relativeFilePath)) {
        Log::Error(Str("Path \"", relativeFilePath, "\" leaves the data folder; refused"));
        return std::nullopt;
    }
    return GetWritableFolder() / fs::path(std::string(relativeFilePath));
}

// Blank is tested before the mode, so it gives nullopt for absolute paths too. An absolute path is
// taken as it stands; only relative ones go through the data folder check.
std::optional<fs::path> FileUtilities::Resolve(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    if (isAbsolutePath) return fs::path(std::string(filePath));
    return GetWritablePath(filePath);
}

std::optional<FileUtilities::Bytes> FileUtilities::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    auto file = Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    // The error_code overload answers false instead of throwing, so a missing file and a folder
    // both end here. An existing empty file passes and gives an empty vector, not nullopt.
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::string>> FileUtilities::LoadTextFile(std::string_view filePath, bool isAbsolutePath) {
    auto file = Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Lines ending in CR LF lose the CR here, as getline removes only the LF: "a\r\nb" gives
        // "a" and "b". A final line break adds no empty entry, so SaveTextFile's output reads back
        // as the same number of lines when no text contains a line break.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<fs::path> FileUtilities::GetFiles(std::string_view directoryPath, bool isAbsolutePath) {
    std::vector<fs::path> files;
    auto dir = Resolve(directoryPath, isAbsolutePath);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return files;
    // Subfolders are not entered, and the order of the entries is unspecified, so a caller that
    // needs an order must sort.
    for (const auto& entry : fs::directory_iterator(*dir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    auto file = Resolve(filePath, isAbsolutePath);
    if (!file) return false;
    // The result can be ignored: without the folder the file cannot exist, and the test below says
    // so.
    EnsureParent(*file);
    std::error_code ec;
    return fs::exists(*file, ec);
}

std::optional<fs::path> FileUtilities::SaveFile(const Bytes& bytes, std::string_view filePath, bool isAbsolutePath,
                                                bool isSaveResource) {
    auto file = Resolve(filePath, isAbsolutePath);
    if (!file) return std::nullopt;
    if (!WriteWhole(*file, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return std::nullopt;
    // The second copy does not affect the return value; if it fails, WriteWhole logs that and the
    // caller still gets the path of the first.
    if (isSaveResource && Resources::IsSafeRelative(filePath))
        WriteWhole(Resources::Root() / std::string(filePath), reinterpret_cast<const char*>(bytes.data()),
                   bytes.size());
    return file;
}

std::optional<fs::path> FileUtilities::SaveTextFile(const std::vector<std::string>& strings, std::string_view filePath,
                                                    bool isAbsolutePath, bool isSaveResource) {
    // Each text gets its own line break, the last included: {"a", "b"} becomes "a\nb\n", and an
    // empty list writes an empty file.
    std::string text;
    for (const auto& s : strings) {
        text += s;
        text += '\n';
    }
    return SaveFile(Bytes(text.begin(), text.end()), filePath, isAbsolutePath, isSaveResource);
}

std::optional<fs::path> FileUtilities::SaveFileOtherThread(const Bytes& bytes, std::string_view filePath) {
    return SaveFile(bytes, filePath, true, false);
}

fs::path FileUtilities::AsideName(const fs::path& file, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills the local tm, whereas gmtime would use a static buffer shared between
    // threads.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = Str(file.string(), ".", tag, "-", stamp);
    fs::path aside = base;
    std::error_code ec;
    // Numbering starts at 2 because the unnumbered name counts as the first. An error while
    // testing reads as "not there" and ends the loop. The name is only chosen, not reserved; the
    // caller does the rename.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = Str(base, "-", n);
    return aside;
}

bool FileUtilities::SaveFileAtomic(const fs::path& file, std::string_view content) {
    if (!EnsureParent(file)) return false;
    // The temporary file sits in the target's own folder because rename replaces in one step only
    // within one file system. O_TRUNC clears what an interrupted save may have left under this
    // name.
    const fs::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(Str("File ", temp.string(), " could not be created: ", std::strerror(errno)));
        return false;
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave
    // the new name pointing at nothing.
    const bool written = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    // errno is copied at once, since close and unlink may overwrite it before it is logged.
    const int writeErr = errno;
    ::close(fd);
    if (!written) {
        Log::Error(Str("File ", temp.string(), " could not be written: ", std::strerror(writeErr)));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error(Str("File ", file.string(), " could not be replaced: ", std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    // Flush the folder entry too, so the rename itself survives a power cut.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The new content is already in place here, so a folder that cannot be opened does not turn
    // the result into a failure.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    auto file = Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    // fs::remove would also delete an empty folder; this test limits the call to regular files.
    if (!file || !fs::is_regular_file(*file, ec)) return false;
    return fs::remove(*file, ec);
}

void FileUtilities::CreateDirectory(std::string_view folder, bool replace) {
    auto dir = Resolve(folder, false);
    // A blank name stops here, so with replace set it cannot empty the data folder itself.
    if (!dir) return;
    std::error_code ec;
    if (fs::exists(*dir, ec)) {
        if (!replace) return;
        fs::remove_all(*dir, ec);
    }
    fs::create_directories(*dir, ec);
    if (ec) Log::Error(Str("Folder ", dir->string(), " could not be created: ", ec.message()));
}

std::string FileUtilities::EncodeData(std::string_view rawText) {
    if (!StorageSettings::IS_ENCYPT_GAME()) return std::string(rawText);
    return Encryption::Encrypt(rawText, StorageSettings::ENCYPT_GAME_KEY());
}

std::string FileUtilities::DecodeData(std::string_view encodeText) {
    if (!StorageSettings::IS_ENCYPT_GAME()) return std::string(encodeText);
    // Decrypt returns "" both on failure and for an encrypted empty text, so only the callback
    // tells them apart. It may hear true after the Base64 step and false later, so each call
    // overwrites the flag and the last one counts. On failure the input is returned, which lets
    // unencrypted text be read while encryption is on.
    bool failed = false;
    std::string plain =
        Encryption::Decrypt(encodeText, StorageSettings::ENCYPT_GAME_KEY(), [&](bool ok) { failed = !ok; });
    return failed ? std::string(encodeText) : plain;
}

}  // namespace wf
