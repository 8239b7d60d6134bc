/*
 * Turns resource paths into files under one assets root and reads them. The root is found on first
 * use and kept until SetRoot replaces it. A lookup goes through IsSafeRelative before the disk is
 * touched, then Resolve picks the file and ReadFile loads it; ReadText adds an error line for each
 * way this can fail.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"

#ifndef WF_SOURCE_ASSETS_DIR
#define WF_SOURCE_ASSETS_DIR "assets"
#endif

namespace wf {
namespace fs = std::filesystem;
namespace {
fs::path& RootRef() {
    static fs::path root = [] {
        if (const char* env = std::getenv("WHISKERFALL_ASSETS"); env && *env) return fs::path(env);
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            for (fs::path candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/whiskerfall/assets"})
                if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
        }
        return fs::path(WF_SOURCE_ASSETS_DIR);
    }();
    return root;
}
}  // namespace

namespace {
uint64_t g_rootGeneration = 0;
}

void Resources::SetRoot(fs::path root) {
    RootRef() = std::move(root);
    ++g_rootGeneration;
}
const fs::path& Resources::Root() { return RootRef(); }
uint64_t Resources::RootGeneration() { return g_rootGeneration; }

bool Resources::IsSafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    if (p.find('\0') != std::string_view::npos) return false;
    if (p.size() > 1 && p[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, the size, and finds an empty part.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath, std::string_view extension) {
    if (!IsSafeRelative(resourcePath)) return std::nullopt;
    fs::path file = Root() / fs::path(std::string(resourcePath));
    std::error_code ec;
    // The test is whether the bare path is a file, not whether it has a suffix: a missing
    // "cat.png" with ".json" is tried as "cat.png.json".
    if (!extension.empty() && !fs::is_regular_file(file, ec)) file += std::string(extension);
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) {
    return Resolve(resourcePath, extension).has_value();
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still gives an empty
    // string, so it counts as read.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::ReadText(std::string_view resourcePath, std::string_view extension) {
    // Resolve would refuse this path too; checking here lets the log tell a refused path from a
    // missing file.
    if (!IsSafeRelative(resourcePath)) {
        Log::Error(Str("Refused resource path \"", resourcePath, "\": it must stay inside the assets folder"));
        return std::nullopt;
    }
    auto file = Resolve(resourcePath, extension);
    if (!file) {
        Log::Error(Str("Resource not found: \"", resourcePath, extension, "\" under ", Root().string()));
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Log::Error(Str("Resource could not be read: ", file->string()));
    return text;
}

}  // namespace wf
