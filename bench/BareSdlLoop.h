#pragma once
// The bare baseline of the drawing benchmarks: SDL alone copying prepared textures to the window,
// with nothing of ours in between. A benchmark fills it once with what its scene shows (pictures
// as the textures the engine made for them, texts rendered here with SDL_ttf); a frame then polls
// the events, clears, copies every picture and every text, and presents.

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace wf::bench {

class BareSdlLoop {
  public:
    explicit BareSdlLoop(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~BareSdlLoop();
    BareSdlLoop(const BareSdlLoop&) = delete;
    BareSdlLoop& operator=(const BareSdlLoop&) = delete;

    // A picture whose texture belongs to someone else (the engine's cache), drawn into dst (output
    // pixels), turned clockwise by angle degrees about its centre.
    void AddPicture(SDL_Texture* texture, const SDL_FRect& dst, double angle = 0);
    // A white text rendered now from the font file at that pixel size, its top-left corner at
    // `at` (output pixels). False when the font or the text cannot be made.
    bool AddText(const std::string& fontFile, int pixelSize, const std::string& text, SDL_FPoint at);

    // One frame: events, clear, pictures in the order added, then texts, present.
    void Frame();

    size_t pictures() const { return pictures_.size(); }
    size_t texts() const { return texts_.size(); }

  private:
    struct Item {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
    };
    SDL_Renderer* renderer_;
    std::vector<Item> pictures_, texts_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
};

}  // namespace wf::bench
