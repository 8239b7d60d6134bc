#pragma once
// Textures of pictures on the window's SDL renderer. SVGs are rasterised at the size they are
// drawn, rounded up to a size bucket (steps of about 19%) so that a sprite growing in a tween does
// not make a texture per frame; PNGs are loaded once at their own size.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/SpriteFiles.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace wf {

class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        // Where the picture sits in texture (a shared page for small pictures), and its size.
        int x = 0, y = 0, pageWidth = 0, pageHeight = 0;
        // Texture coordinates of the picture's pixel (px, py).
        float U(float px) const {
            return (static_cast<float>(x) + px) / static_cast<float>(pageWidth ? pageWidth : width);
        }
        float V(float py) const {
            return (static_cast<float>(y) + py) / static_cast<float>(pageHeight ? pageHeight : height);
        }
    };

    // pack: small pictures share page textures, so that runs of them go out in one draw call.
    explicit TextureCache(SDL_Renderer* renderer, bool pack = true);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture to be drawn at about pixelWidth × pixelHeight output pixels; a null
    // texture (after one error line for the picture) when it cannot be had.
    Texture Get(std::string_view sprite, float pixelWidth, float pixelHeight);
    // The same for a picture the caller has already found (info from SpriteFiles::Find(sprite)).
    Texture Get(const SpriteFiles::Info& info, std::string_view sprite, float pixelWidth, float pixelHeight);
    // Drops every texture.
    void Clear();
    size_t size() const { return count_; }
    // The bucketed pixel size for a wanted size (exposed for tests).
    static int Bucket(float pixels);

  private:
    bool Place(SDL_Surface* surface, Texture& t);
    struct Page {
        SDL_Texture* texture;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    std::vector<Page> pages_;
    bool pack_;
    SDL_Renderer* renderer_;
    // Looked up by the caller's string view every time a picture is drawn, so without making a key.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Per picture, its textures by size bucket (a few at most).
    std::unordered_map<std::string, std::vector<std::pair<int, Texture>>, NameHash, std::equal_to<>>
        textures_;
    size_t count_ = 0;
    // Last lookup, which is the common case in a batch of equal sprites.
    std::string lastSprite_;
    int lastBucket_ = -1;
    Texture last_{};
};

}  // namespace wf
