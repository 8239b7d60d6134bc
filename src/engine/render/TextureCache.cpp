/*
 * Loads pictures into SDL textures and keeps them by sprite name and size bucket. Get picks the
 * bucket, tries the last lookup, then the map, and on a miss loads a surface that Place copies
 * into a shared page or, failing that, becomes a texture of its own. A pageWidth of 0 marks the
 * second kind, and both the texture coordinates and Clear depend on that mark. Returned textures
 * are plain copies that own nothing, so they are invalid after Clear.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteFiles.h"

namespace wf {

TextureCache::TextureCache(SDL_Renderer* renderer, bool pack) : pack_(pack), renderer_(renderer) {}

namespace {
// Pages of 1024 × 1024; pictures up to 256 pixels a side, 2 pixels apart (their repeated edges).
constexpr int kPage = 1024, kPad = 2, kMaxPacked = 256;
}

// Fills pages in shelves, left to right and then down, trying only the newest page. Pictures of
// 256 × 256 step by 258, so three fit on a shelf (a fourth would need 774 + 260 = 1034 pixels) and
// three shelves on a page. Returns false when the picture needs its own texture; the surface stays
// the caller's either way.
bool TextureCache::Place(SDL_Surface* surface, Texture& t) {
    const int w = surface->w, h = surface->h;
    if (!pack_ || w > kMaxPacked || h > kMaxPacked) return false;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    // 2 * kPad covers the gap on both sides. The shelf is closed before the page's height is
    // checked, so that check sees the row the picture would really go to.
    if (page && page->cursorX + w + 2 * kPad > kPage) {
        page->shelfY += page->shelfH;
        page->shelfH = 0;
        page->cursorX = 0;
    }
    if (!page || page->shelfY + h + 2 * kPad > kPage) {
        SDL_Texture* tex =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
        if (!tex) return false;
        // A new static texture has undefined contents, so the page is cleared for its gaps to be
        // transparent.
        std::vector<Uint32> clear(static_cast<size_t>(kPage) * kPage, 0);
        SDL_UpdateTexture(tex, nullptr, clear.data(), kPage * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        pages_.push_back({tex});
        // push_back may have moved the pages, so the pointer is taken again.
        page = &pages_.back();
    }
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    SDL_Rect at{page->cursorX + kPad, page->shelfY + kPad, w, h};
    SDL_UpdateTexture(page->texture, &at, argb->pixels, argb->pitch);
    // Edges repeated one pixel out, so that filtering at them sees what a texture of its own gives
    // (its edge, clamped), never a neighbour or the page's clear gap.
    const auto* px = static_cast<const Uint8*>(argb->pixels);
    const int pitch = argb->pitch;
    // A gap of 2 pixels holds exactly two of these strips: the right edge of one picture and the
    // left edge of the next.
    const SDL_Rect left{at.x - 1, at.y, 1, h}, right{at.x + w, at.y, 1, h}, top{at.x, at.y - 1, w, 1},
        bottom{at.x, at.y + h, w, 1};
    // The pitch is that of the whole picture, so a strip one pixel wide takes the first pixel of
    // each row; the right strip starts w - 1 pixels of 4 bytes further on.
    SDL_UpdateTexture(page->texture, &left, px, pitch);
    SDL_UpdateTexture(page->texture, &right, px + (w - 1) * 4, pitch);
    SDL_UpdateTexture(page->texture, &top, px, pitch);
    SDL_UpdateTexture(page->texture, &bottom, px + (h - 1) * pitch, pitch);
    if (argb != surface) SDL_FreeSurface(argb);
    t = {page->texture, w, h, at.x, at.y, kPage, kPage};
    page->cursorX += w + kPad;
    page->shelfH = std::max(page->shelfH, h + kPad);
    return true;
}
TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    // Packed entries only borrow their page's texture, which is destroyed once, with the page.
    for (auto& [name, sizes] : textures_)
        for (auto& [bucket, t] : sizes)
            if (t.texture && t.pageWidth == 0) SDL_DestroyTexture(t.texture);
    textures_.clear();
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    count_ = 0;
    lastSprite_.clear();
    // Buckets are 0 or at least 8, so -1 matches none and last_, now pointing at a destroyed
    // texture, cannot be returned.
    lastBucket_ = -1;
}

int TextureCache::Bucket(float pixels) {
    // Steps of 2^(1/4) from 8 pixels, capped where textures get too large to be sensible.
    float p = std::clamp(pixels, 8.0f, 4096.0f);
    // Rounds up, so 100 pixels give step 15 and a bucket of 108. The small subtraction keeps exact
    // steps where they are: 16 pixels give 4, not a 5 caused by float error.
    float step = std::ceil(std::log2(p / 8.0f) * 4.0f - 1e-4f);
    return static_cast<int>(std::lround(8.0f * std::exp2(step / 4.0f)));
}

TextureCache::Texture TextureCache::Get(std::string_view sprite, float pixelWidth, float pixelHeight) {
    const SpriteFiles::Info* info = SpriteFiles::Find(sprite);
    if (!info) return {};
    return Get(*info, sprite, pixelWidth, pixelHeight);
}

TextureCache::Texture TextureCache::Get(const SpriteFiles::Info& found, std::string_view sprite, float pixelWidth,
                                        float pixelHeight) {
    if (!renderer_) return {};
    const SpriteFiles::Info* info = &found;
    // Bucket on the larger side so both sides stay sharp; PNGs have one size.
    int bucket = 0;
    if (info->format == SpriteFiles::Format::Svg) {
        // A 100 × 50 picture drawn at 200 × 60 has scales 2 and 1.2; the larger one gives a side
        // of 200 and so bucket 215.
        float scaleW = pixelWidth / info->size.x, scaleH = pixelHeight / info->size.y;
        float side = std::max(info->size.x, info->size.y) * std::max(scaleW, scaleH);
        bucket = Bucket(side);
    }
    if (bucket == lastBucket_ && sprite == lastSprite_) return last_;
    auto named = textures_.find(sprite);
    if (named == textures_.end())
        named = textures_.emplace(std::string(sprite), std::vector<std::pair<int, Texture>>{}).first;
    auto it =
        std::find_if(named->second.begin(), named->second.end(), [&](auto& e) { return e.first == bucket; });
    if (it == named->second.end()) {
        Texture t;
        SDL_Surface* surface = nullptr;
        if (info->format == SpriteFiles::Format::Png) {
            surface = IMG_Load(info->file.string().c_str());
        } else if (auto text = Resources::ReadFile(info->file)) {
            float longest = std::max(info->size.x, info->size.y);
            // The longer side becomes the bucket and the other follows the picture's own
            // proportions: 100 × 50 in bucket 215 is rasterised at 215 × 108. The floor of 1 keeps
            // very thin pictures from vanishing.
            int w = std::max(1, static_cast<int>(std::lround(info->size.x * bucket / longest)));
            int h = std::max(1, static_cast<int>(std::lround(info->size.y * bucket / longest)));
            // SDL_RWFromConstMem does not copy, so text has to live until the stream is closed.
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
        if (!surface) {
            SpriteFiles::ReportUnreadable(sprite, Str("the image library refused it (", IMG_GetError(), ")"));
        } else {
            if (!Place(surface, t)) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                t.width = surface->w;
                t.height = surface->h;
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
            SDL_FreeSurface(surface);
        }
        // Stored even when loading failed, so the file is not read and reported again on each
        // draw; size() counts these entries too.
        named->second.emplace_back(bucket, t);
        ++count_;
        // emplace_back may have moved the vector's elements, so the iterator is taken again.
        it = named->second.end() - 1;
    }
    lastSprite_.assign(sprite);
    lastBucket_ = bucket;
    last_ = it->second;
    return it->second;
}

}  // namespace wf
