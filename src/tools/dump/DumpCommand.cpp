#include "tools/dump/DumpCommand.h"

#include "engine/core/Log.h"
#include "tools/command/HeadlessMap.h"
#include "tools/dump/MapSnapshot.h"

namespace wf {

int DumpCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: whiskerfall-level " << Usage() << "\n";
        return 2;
    }
    // The JSON is the only thing on standard output; build chatter stays off it.
    Log::SetEnabled(false);
    HeadlessMap session;
    bool ok = session.Build(args[0], false);
    Log::SetEnabled(true);
    if (!ok) {
        err << "whiskerfall-level dump: " << session.error() << "\n";
        return 1;
    }
    out << MapSnapshot::Of(*session.controller()).dump(2) << "\n";
    return 0;
}

}  // namespace wf
