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

    // Clips what is added after it to clip (output pixels) until the next call; nullptr: no clip.
    void SetClip(const SDL_Rect* clip);
    // A picture whose texture belongs to someone else (the engine's cache), drawn into dst (output
    // pixels), turned clockwise by angle degrees about its centre.
    void AddPicture(SDL_Texture* texture, const SDL_FRect& dst, double angle = 0);
    // A white text rendered now from the font file at that pixel size, its top-left corner at
    // `at` (output pixels). False when the font or the text cannot be made.
    bool AddText(const std::string& fontFile, int pixelSize, const std::string& text, SDL_FPoint at);
    // The part src of a texture someone else owns (a text the engine's text cache rendered, or one
    // of its outline's and fill's parts), tinted color and drawn into dst (output pixels).
    void AddTintedPart(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);

    // One frame: events, clear, everything in the order added (the clip set where it changes),
    // present.
    void Frame();

    size_t pictures() const { return pictures_; }
    size_t texts() const { return texts_; }
    size_t tintedParts() const { return parts_; }

  private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
        bool operator==(const Clip& o) const {
            return on == o.on && (!on || (rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
                                          rect.h == o.rect.h));
        }
    };
    struct Item {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle = 0;
        Clip clip;
        bool owned = false;   // a text of ours, destroyed with the loop
        bool tinted = false;  // drawn part src of the texture, tinted color
        SDL_Rect src{};
        SDL_Color color{255, 255, 255, 255};
    };
    void Apply(const Clip& clip);
    SDL_Renderer* renderer_;
    std::vector<Item> items_;
    size_t pictures_ = 0, texts_ = 0, parts_ = 0;
    Clip adding_, applied_;
    bool clips_ = false;  // whether anything was added clipped
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
};

}  // namespace wf::bench
