#pragma once
// Opens a web page in the player's browser. The game uses Current(); a windowed run opens pages
// through SDL, a headless run (and every test) only records them, so no browser ever opens there.

#include <string>
#include <vector>

namespace wf {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Opens url; false when it could not be opened.
    virtual bool Open(const std::string& url) = 0;

    // The registered opener; by default SDL's in a window, a recording one headless. Never null.
    static UrlOpener& Current();
    // Registers an opener (nullptr goes back to the default). The caller keeps it alive.
    static void Set(UrlOpener* opener);
};

// Keeps the pages asked for instead of opening them.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace wf
