/*
 * Records what to draw as a flat list of items and replays that list on each frame. The Add calls
 * append an item stamped with the clip that SetClip last stored in adding_, so a clip has to be
 * set before the items it covers. Frame walks the list in order, and Apply compares each item's
 * clip with applied_, the one the renderer holds.
 */
#include "BareSdlLoop.h"

#include <SDL_ttf.h>

namespace wf::bench {

BareSdlLoop::~BareSdlLoop() {
    // The renderer has to outlive this loop, because SDL frees a renderer's textures along with
    // it.
    for (auto& t : items_)
        if (t.owned) SDL_DestroyTexture(t.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

void BareSdlLoop::SetClip(const SDL_Rect* clip) {
    adding_ = clip ? Clip{true, *clip} : Clip{};
    // Stays true once set, so a scene without clips makes no clip calls.
    clips_ = clips_ || adding_.on;
}

void BareSdlLoop::Apply(const Clip& clip) {
    if (!clips_ || clip == applied_) return;
    SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
    applied_ = clip;
}

void BareSdlLoop::AddPicture(SDL_Texture* texture, const SDL_FRect& dst, double angle) {
    if (!texture) return;
    items_.push_back({texture, dst, angle, adding_});
    ++pictures_;
}

bool BareSdlLoop::AddText(const std::string& fontFile, int pixelSize, const std::string& text,
                          SDL_FPoint at) {
    // SDL_ttf counts its users: this loop holds one until it goes.
    if (!ttfReady_) {
        if (TTF_Init() != 0) return false;
        ttfReady_ = true;
    }
    TTF_Font*& font = fonts_[{fontFile, pixelSize}];
    // A failed open leaves a null entry, so a later call tries again.
    if (!font) font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
    if (!s) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        items_.push_back(
            {t, {at.x, at.y, static_cast<float>(s->w), static_cast<float>(s->h)}, 0, adding_, true});
        ++texts_;
    }
    SDL_FreeSurface(s);
    return t != nullptr;
}

void BareSdlLoop::AddTintedPart(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                                SDL_Color color) {
    if (!texture) return;
    items_.push_back({texture, dst, 0, adding_, false, true, src, color});
    ++parts_;
}

void BareSdlLoop::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (auto& p : items_) {
        Apply(p.clip);
        if (p.tinted) {
            // The tint stays on the texture, and parts may share one, so it is set before every
            // copy.
            SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
            SDL_SetTextureAlphaMod(p.texture, p.color.a);
            SDL_RenderCopyF(renderer_, p.texture, &p.src, &p.dst);
        } else if (p.angle == 0) {
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &p.dst);
        } else {
            SDL_RenderCopyExF(renderer_, p.texture, nullptr, &p.dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
    }
    // Leaves the renderer unclipped, in step with applied_ for the next frame.
    Apply({});
    SDL_RenderPresent(renderer_);
}

}  // namespace wf::bench
