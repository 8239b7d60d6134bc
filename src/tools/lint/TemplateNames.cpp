/*
 * Walks a folder and its subfolders and collects the stems of the regular .json files into a set,
 * so equal names in different subfolders count as one.
 */
#include "tools/lint/TemplateNames.h"

#include <system_error>

namespace wf {

std::optional<std::set<std::string>> TemplateNames::Read(const std::filesystem::path& prefabsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(prefabsDir, ec)) return std::nullopt;
    std::set<std::string> names;
    for (fs::recursive_directory_iterator it(prefabsDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") names.insert(it->path().stem().string());
    return names;
}

}  // namespace wf
