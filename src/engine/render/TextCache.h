#pragma once
// Fonts (SDL2_ttf) and rendered texts. A text is rendered white once per (font, pixel size, wrap
// width, outline, text) and tinted when drawn; texts not drawn for a while are dropped.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace wf {

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;             // output pixels
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the texture that holds it
    };
    // An outlined text: the outline and the text itself, in two parts of one texture so that both
    // go out in one draw call, each tinted its own colour.
    struct Outlined {
        Rendered outline, fill;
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
    // The outline (outline > 0 pixels wide) and the text; null textures when they cannot be made.
    Outlined GetOutlined(std::string_view text, const TextStyle& style, float pixelSize, int wrapPixels,
                         int outline, uint64_t frame);
    // Drops texts unused since before `frame - keepFrames`. Called every frame, it looks through the
    // cache only every keepFrames / 4 frames, so a text may outlive its time by that much.
    void Trim(uint64_t frame, uint64_t keepFrames = 120);
    void Clear();
    // The font file used for a style's font (the DejaVu fallback included); empty when none exists.
    static std::string FontFile(const std::string& font, bool bold);

  private:
    // Texts are looked up several times a frame each (measured for layout, drawn, outlined), so
    // the key is small numbers and the text, hashed, and the font file a number of our own.
    struct Key {
        int font = 0, px = 0, wrap = 0, outline = 0, align = 0;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Rendered r;     // the text, or with an outline the outline's part
        Rendered fill;  // with an outline, the text's part of the same texture
        uint64_t lastUsed = 0;
    };
    const Entry& Find(std::string_view text, const TextStyle& style, float pixelSize, int wrapPixels,
                      int outline, uint64_t frame);
    // The white text, outlined when outline > 0; nullptr when the font is missing.
    SDL_Surface* Render(int font, int px, int outline, int align, int wrapPixels, const std::string& text);
    // One texture of both the outline and the text, the outline at the top.
    Entry MakeOutlined(int font, int px, int outline, int align, int wrapPixels, const std::string& text);
    // The number of a style's font file (see FontFile); remembered per assets folder.
    int FontId(const std::string& font, bool bold);
    // The reusable lookup key for this text, filled without allocating once it has grown.
    const Key& LookupKey(int font, int px, int wrap, int outline, int align, std::string_view text);
    TTF_Font* Font(int fontId, int pixelSize, int outline);

    SDL_Renderer* renderer_ = nullptr;
    bool ttfReady_ = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::map<std::string, int, std::less<>> fontIds_[2];  // regular, bold
    std::vector<std::string> fontFiles_;                  // by font id
    uint64_t fontsRootGeneration_ = ~uint64_t{0};
    Key scratch_;
    std::unordered_map<Key, Entry, KeyHash> texts_;
    std::unordered_map<Key, Vec2, KeyHash> measures_;
    uint64_t lastTrim_ = 0;
};

}  // namespace wf
