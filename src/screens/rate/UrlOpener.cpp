/*
 * Chooses who opens a web page: a registered opener first, otherwise the recorder or SDL,
 * depending on the run.
 */
#include "screens/rate/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace wf {
namespace {

class SdlUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        // SDL_OpenURL returns 0 on success and a negative value on failure.
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning(Str("The page ", url, " could not be opened: ", SDL_GetError()));
        return false;
    }
};

UrlOpener* registered = nullptr;

}  // namespace

bool RecordingUrlOpener::Open(const std::string& url) {
    Log::Info(Str("Page not opened in a headless run: ", url));
    opened.push_back(url);
    return true;
}

UrlOpener& UrlOpener::Current() {
    if (registered) return *registered;
    // Function statics last until the program ends, so the returned reference stays valid.
    static SdlUrlOpener sdl;
    static RecordingUrlOpener recording;
    const Engine* engine = Engine::Current();
    // No engine counts as headless.
    if (!engine || engine->options().headless) return recording;
    return sdl;
}

void UrlOpener::Set(UrlOpener* opener) { registered = opener; }

}  // namespace wf
