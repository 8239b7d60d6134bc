/*
 * Turns strings into white SDL textures and pixel sizes, and keeps both so that a repeated request
 * costs a hash lookup. A request goes from style to font number (FontId), then to a key built in
 * the shared scratch_ (LookupKey), then to the map; on a miss Font opens the font and Render draws
 * a surface that becomes a texture. Textures belong to the current SDL renderer and are destroyed
 * when it changes, while measured sizes outlive it. Trim needs the same frame counter that is
 * passed to Get and GetOutlined, as it compares the two.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wf {
namespace {
constexpr const char* kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/";

int WrapAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}
}  // namespace

TextCache::TextCache() = default;
// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only to
// match a TTF_Init that succeeded in Font.
TextCache::~TextCache() {
    Clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// A texture cannot move from one SDL renderer to another, so the old ones go before the new
// renderer is taken. Setting the same renderer again keeps the cache.
void TextCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    Clear();
    renderer_ = renderer;
}

// Destroying r.texture is enough for outlined entries too, since fill points at the same texture.
// measures_ stays, because sizes depend on the fonts and not on a renderer.
void TextCache::Clear() {
    for (auto& [k, e] : texts_)
        if (e.r.texture) SDL_DestroyTexture(e.r.texture);
    texts_.clear();
}

void TextCache::Trim(uint64_t frame, uint64_t keepFrames) {
    // With keepFrames 120 and a last pass at frame 300, calls return here until frame 330. The
    // second condition lets a pass through at once when the frame counter has gone back, instead
    // of waiting for it to catch up.
    if (frame < lastTrim_ + keepFrames / 4 && frame >= lastTrim_) return;
    lastTrim_ = frame;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Adding on the left avoids the unsigned wrap of frame - keepFrames in the first frames.
        // At frame 330 with keepFrames 120, a text last used at 200 goes (320 < 330) and one used
        // at 210 stays.
        if (it->second.lastUsed + keepFrames < frame) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Measured sizes carry no last use, so they are dropped all together once there are more than
    // 4096; the next Measure of each text works its size out again.
    if (measures_.size() > 4096) measures_.clear();
}

std::string TextCache::FontFile(const std::string& font, bool bold) {
    if (!font.empty()) {
        if (auto f = Resources::Resolve(font)) return f->string();
        // Shared by all caches, so a missing font name is reported once per run however often it
        // is asked for.
        static std::set<std::string> warned;
        if (warned.insert(font).second) Log::Error(Str("Font \"", font, "\" not found; using DejaVu Sans"));
    }
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (auto f = Resources::Resolve(std::string("Fonts/") + name)) return f->string();
    std::filesystem::path system = std::filesystem::path(kSystemDejaVu) / name;
    if (std::filesystem::exists(system)) return system.string();
    return {};
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    // The shifts make the order of the numbers count, so swapping two of them, such as px and
    // wrap, normally changes the hash. A field added to Key belongs here as well, or keys
    // differing only in it will collide.
    for (int v : {k.font, k.px, k.wrap, k.outline, k.align})
        h ^= static_cast<size_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Gives a small number for the font file, which is also its index in fontFiles_. May call Clear,
// so call it before looking anything up in texts_ or measures_, as Find and Measure do.
int TextCache::FontId(const std::string& font, bool bold) {
    // Fonts open by file; a new assets folder may hold other files under the same names.
    if (fontsRootGeneration_ != Resources::RootGeneration()) {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        // fontFiles_ is not cleared with the rest: numbers already given out keep their meaning,
        // and a path seen before gets its old number back.
        fonts_.clear();
        fontIds_[0].clear();
        fontIds_[1].clear();
        Clear();
        measures_.clear();
        fontsRootGeneration_ = Resources::RootGeneration();
    }
    auto& ids = fontIds_[bold ? 1 : 0];
    if (auto it = ids.find(font); it != ids.end()) return it->second;
    std::string file = FontFile(font, bold);
    int id = 0;
    // Numbers go by file, not by name: a named font that resolves gives the same file for bold and
    // regular, so both styles share one number and its cached texts. An empty path, for no font at
    // all, gets a number too, and Font answers it with nullptr.
    for (; id < static_cast<int>(fontFiles_.size()); ++id)
        if (fontFiles_[static_cast<size_t>(id)] == file) break;
    if (id == static_cast<int>(fontFiles_.size())) fontFiles_.push_back(file);
    ids.emplace(font, id);
    return id;
}

// The returned reference is to scratch_ itself, so it holds only until the next LookupKey. Find
// and Measure use it right up to their emplace, so nothing they call in between may look up
// another key.
const TextCache::Key& TextCache::LookupKey(int font, int px, int wrap, int outline, int align,
                                           std::string_view text) {
    scratch_.font = font;
    scratch_.px = px;
    scratch_.wrap = wrap;
    scratch_.outline = outline;
    scratch_.align = align;
    scratch_.text.assign(text);
    return scratch_;
}

TTF_Font* TextCache::Font(int fontId, int pixelSize, int outline) {
    const std::string& file = fontFiles_[static_cast<size_t>(fontId)];
    if (file.empty()) return nullptr;
    if (!ttfReady_) {
        // ttfReady_ stays false on failure, so the next request tries again, while the static flag
        // keeps the log to one line.
        if (TTF_Init() != 0) {
            static bool told = false;
            if (!told) Log::Error(Str("Text cannot be drawn: ", TTF_GetError()));
            told = true;
            return nullptr;
        }
        ttfReady_ = true;
    }
    // SDL_ttf keeps the outline width in the font object, so each width gets an opened font of its
    // own; changing it on a shared one would alter other texts.
    auto key = std::make_tuple(fontId, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error(Str("Font \"", file, "\" cannot be opened: ", TTF_GetError()));
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    // A null font is stored as well, so a file that cannot be opened is tried and logged once per
    // size and outline, not once per frame.
    fonts_.emplace(key, f);
    return f;
}

Vec2 TextCache::Measure(std::string_view text, const TextStyle& style, float pixelSize, int wrapPixels) {
    if (text.empty()) return {};
    int font = FontId(style.font, style.bold);
    // Rounded to whole pixels, so 23.6 and 24.4 share the size 24; the floor of 1 keeps tiny or
    // zero sizes valid for SDL_ttf.
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const Key& key = LookupKey(font, px, wrapPixels, 0, WrapAlign(style.align), text);
    if (auto it = measures_.find(key); it != measures_.end()) return it->second;
    TTF_Font* f = Font(font, px, 0);
    // Returns before the emplace, so a zero size from a missing font is not remembered.
    if (!f) return {};
    // SDL_ttf wants a terminated string, which a string_view need not be; the key's copy is one.
    const std::string& s = key.text;
    Vec2 size{};
    if (wrapPixels <= 0 && s.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        // Wrapped layout is only known to SDL_ttf by rendering; the surface is cheap next to a texture.
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(wrapPixels, 0)));
        if (surf) {
            size = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
            SDL_FreeSurface(surf);
        }
    }
    measures_.emplace(key, size);
    return size;
}

TextCache::Rendered TextCache::Get(std::string_view text, const TextStyle& style, float pixelSize,
                                   int wrapPixels, int outline, uint64_t frame) {
    return Find(text, style, pixelSize, wrapPixels, outline, frame).r;
}

TextCache::Outlined TextCache::GetOutlined(std::string_view text, const TextStyle& style, float pixelSize,
                                           int wrapPixels, int outline, uint64_t frame) {
    // At least 1, because with outline 0 Find would take the plain path and leave fill without a
    // texture.
    const Entry& e = Find(text, style, pixelSize, wrapPixels, std::max(outline, 1), frame);
    return {e.r, e.fill};
}

// Returns a reference into texts_, or to a shared empty entry when there is nothing to draw. It
// survives later insertions but not Clear or Trim, which is why Get and GetOutlined copy out of it
// at once.
const TextCache::Entry& TextCache::Find(std::string_view text, const TextStyle& style, float pixelSize,
                                        int wrapPixels, int outline, uint64_t frame) {
    static const Entry none;
    if (text.empty() || !renderer_) return none;
    int font = FontId(style.font, style.bold);
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const int align = WrapAlign(style.align);
    const Key& key = LookupKey(font, px, wrapPixels, outline, align, text);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    Entry e;
    if (outline > 0) {
        e = MakeOutlined(font, px, outline, align, wrapPixels, key.text);
    } else if (SDL_Surface* surf = Render(font, px, 0, align, wrapPixels, key.text)) {
        e.r.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        e.r.width = surf->w;
        e.r.height = surf->h;
        SDL_FreeSurface(surf);
        if (e.r.texture) SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
    }
    e.lastUsed = frame;
    // An entry with a null texture is kept too, so a text that failed is not rendered again on
    // each draw; it goes through Trim or Clear like the others.
    return texts_.emplace(key, e).first->second;
}

// The caller owns the surface and must free it.
SDL_Surface* TextCache::Render(int font, int px, int outline, int align, int wrapPixels,
                               const std::string& text) {
    TTF_Font* f = Font(font, px, outline);
    if (!f) return nullptr;
    // Set on each call, since texts of different alignment share the same opened font.
    TTF_SetFontWrappedAlign(f, align);
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(wrapPixels, 0)));
}

TextCache::Entry TextCache::MakeOutlined(int font, int px, int outline, int align, int wrapPixels,
                                         const std::string& text) {
    Entry e;
    SDL_Surface* o = Render(font, px, outline, align, wrapPixels, text);
    SDL_Surface* f = Render(font, px, 0, align, wrapPixels, text);
    // A gap of clear pixels keeps the filtering of one part off the other.
    constexpr int kGap = 2;
    // An outline part of 104 × 34 and a text of 100 × 30 need 104 × 66: the larger width, and both
    // heights plus the gap. If either part is missing no texture is made and the entry stays
    // empty.
    SDL_Surface* both = o && f ? SDL_CreateRGBSurfaceWithFormat(0, std::max(o->w, f->w), o->h + kGap + f->h,
                                                                32, SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    if (both) {
        SDL_FillRect(both, nullptr, 0);
        // Without blending the blit copies colour and alpha as they are; blending onto the clear
        // surface would change the soft edges of the glyphs.
        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(f, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, o->w, o->h};
        SDL_BlitSurface(o, nullptr, both, &at);
        // SDL_BlitSurface writes the clipped area back into the rectangle, so it is set anew in
        // full.
        at = {0, o->h + kGap, f->w, f->h};
        SDL_BlitSurface(f, nullptr, both, &at);
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, both)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            const float tw = static_cast<float>(both->w), th = static_cast<float>(both->h);
            e.r = {t, o->w, o->h, 0, 0, static_cast<float>(o->w) / tw, static_cast<float>(o->h) / th};
            // In the 104 × 66 example the text runs from v 36/66 to 1 and from u 0 to 100/104.
            e.fill = {t,
                      f->w,
                      f->h,
                      0,
                      static_cast<float>(o->h + kGap) / th,
                      static_cast<float>(f->w) / tw,
                      static_cast<float>(o->h + kGap + f->h) / th};
        }
        SDL_FreeSurface(both);
    }
    if (o) SDL_FreeSurface(o);
    if (f) SDL_FreeSurface(f);
    return e;
}

}  // namespace wf
