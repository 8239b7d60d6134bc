#pragma once
// Fonts (SDL2_ttf) and rendered texts. A text is rendered white once per (font, pixel size, wrap
// width, outline, text) and tinted when drawn; texts not drawn for a while are dropped.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace wf {

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // output pixels
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetRenderer(SDL_Renderer* renderer);
    // Size in pixels of the text at pixelSize, lines broken at wrapPixels (0: only at line breaks).
    Vec2 Measure(std::string_view text, const TextStyle& style, float pixelSize, int wrapPixels);
    // The white text texture; null texture for empty text or when the font is missing.
    Rendered Get(std::string_view text, const TextStyle& style, float pixelSize, int wrapPixels, int outline,
                 uint64_t frame);
    // Drops texts unused since before `frame - keepFrames`.
    void Trim(uint64_t frame, uint64_t keepFrames = 120);
    void Clear();
    // The font file used for a style's font (the DejaVu fallback included); empty when none exists.
    static std::string FontFile(const std::string& font, bool bold);

  private:
    TTF_Font* Font(const std::string& file, int pixelSize, int outline);
    struct Entry {
        Rendered r;
        uint64_t lastUsed = 0;
    };
    using Key =
        std::tuple<std::string, int, int, int, int, std::string>;  // file, px, wrap, outline, align, text
    SDL_Renderer* renderer_ = nullptr;
    bool ttfReady_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> texts_;
    std::map<Key, Vec2> measures_;
};

}  // namespace wf
