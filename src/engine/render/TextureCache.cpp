#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteFiles.h"

namespace wf {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [name, sizes] : textures_)
        for (auto& [bucket, t] : sizes)
            if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    count_ = 0;
    lastSprite_.clear();
    lastBucket_ = -1;
}

int TextureCache::Bucket(float pixels) {
    // Steps of 2^(1/4) from 8 pixels, capped where textures get too large to be sensible.
    float p = std::clamp(pixels, 8.0f, 4096.0f);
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
            int w = std::max(1, static_cast<int>(std::lround(info->size.x * bucket / longest)));
            int h = std::max(1, static_cast<int>(std::lround(info->size.y * bucket / longest)));
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
        if (!surface) {
            SpriteFiles::ReportUnreadable(sprite, Str("the image library refused it (", IMG_GetError(), ")"));
        } else {
            t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            t.width = surface->w;
            t.height = surface->h;
            SDL_FreeSurface(surface);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        named->second.emplace_back(bucket, t);
        ++count_;
        it = named->second.end() - 1;
    }
    lastSprite_.assign(sprite);
    lastBucket_ = bucket;
    last_ = it->second;
    return it->second;
}

}  // namespace wf
