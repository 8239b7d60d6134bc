/*
 * Parses the options, builds the entries and writes the library text to the chosen file, stopping
 * with a message and status 3 at the first step that fails.
 */
#include "tools/palette/PaletteCommand.h"

#include <fstream>

#include "engine/core/Resources.h"
#include "tools/palette/DrawioPalette.h"

namespace wf {

int PaletteCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path content = Resources::Root(), file;
    std::string why;
    for (size_t i = 0; i < args.size() && why.empty(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // The next argument is taken as the value whatever it looks like; an option at the very
        // end has none and falls through to the error.
        if (args[i] == "--out" && hasValue)
            file = args[++i];
        else if (args[i] == "--content" && hasValue)
            content = args[++i];
        else
            why = "unknown or incomplete option \"" + args[i] + "\"";
    }
    if (why.empty() && file.empty()) why = "--out FILE is needed";
    if (!why.empty()) {
        err << "whiskerfall-level palette: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return 3;
    }
    auto entries = DrawioPalette::Entries(content, why);
    if (!entries) {
        err << "whiskerfall-level palette: " << why << "\n";
        return 3;
    }
    // Opened only once the entries exist, so a failure above leaves an earlier file untouched.
    std::ofstream to(file, std::ios::binary);
    to << DrawioPalette::Library(*entries);
    // Closing flushes the buffer, so a write that fails at the very end still shows in the test
    // below.
    to.close();
    if (!to) {
        err << "whiskerfall-level palette: " << file.string() << ": cannot be written\n";
        return 3;
    }
    out << "wrote " << entries->size() << " entries to " << file.string() << "\n";
    return 0;
}

}  // namespace wf
