#include "BareSdlLoop.h"

#include <SDL_ttf.h>

namespace wf::bench {

BareSdlLoop::~BareSdlLoop() {
    for (auto& t : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

void BareSdlLoop::AddPicture(SDL_Texture* texture, const SDL_FRect& dst, double angle) {
    if (texture) pictures_.push_back({texture, dst, angle});
}

bool BareSdlLoop::AddText(const std::string& fontFile, int pixelSize, const std::string& text, SDL_FPoint at) {
    // SDL_ttf counts its users: this loop holds one until it goes.
    if (!ttfReady_) {
        if (TTF_Init() != 0) return false;
        ttfReady_ = true;
    }
    TTF_Font*& font = fonts_[{fontFile, pixelSize}];
    if (!font) font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
    if (!s) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) texts_.push_back({t, {at.x, at.y, static_cast<float>(s->w), static_cast<float>(s->h)}, 0});
    SDL_FreeSurface(s);
    return t != nullptr;
}

void BareSdlLoop::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (auto& p : pictures_) {
        if (p.angle == 0)
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &p.dst);
        else
            SDL_RenderCopyExF(renderer_, p.texture, nullptr, &p.dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
    for (auto& t : texts_) SDL_RenderCopyF(renderer_, t.texture, nullptr, &t.dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace wf::bench
