/*
 * Renders an engine's world offscreen: an SDL software renderer paints into a surface held in
 * memory, which is then written as a PNG. The constructor makes both, Attach points an engine's
 * Renderer at them, Draw paints a frame, and Save writes what the surface holds at that moment.
 * Without a target or an attached engine Draw does nothing.
 */
#include "tools/render/MapPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/Renderer.h"

namespace wf {

MapPicture::MapPicture(int width) {
    const int height = static_cast<int>(std::lround(width * kDesignHeight / kDesignWidth));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // target_ stays null when either step fails, so testing it alone covers both.
    if (surface_) target_ = SDL_CreateSoftwareRenderer(surface_);
    if (!target_) error_ = Str("no picture of ", width, " x ", height, " pixels could be made: ", SDL_GetError());
}

MapPicture::~MapPicture() {
    // The renderer draws into the surface, so it goes first.
    if (target_) SDL_DestroyRenderer(target_);
    if (surface_) SDL_FreeSurface(surface_);
}

int MapPicture::width() const { return surface_ ? surface_->w : 0; }
int MapPicture::height() const { return surface_ ? surface_->h : 0; }

void MapPicture::Attach(Engine& engine) {
    engine_ = &engine;
    // A newly attached engine has not been given a camera here, so the next Draw makes one.
    cameraPlaced_ = false;
    if (target_) Renderer::Install(engine).AttachTarget(target_);
}

void MapPicture::Draw() {
    if (!target_ || !engine_) return;
    // The game's gameplay camera sits where a play's camera does, with the game's sky colour;
    // made only now, so that the play before the drawing is the play `play` shows.
    if (!cameraPlaced_) {
        cameraPlaced_ = true;
        TemplateLibrary::Current().Instantiate("Prefabs/Gameplay/GameplayCamera");
    }
    if (Renderer* r = engine_->GetModule<Renderer>()) r->Draw();
}

bool MapPicture::Save(const std::filesystem::path& png, std::string& why) const {
    if (!surface_) {
        why = error_;
        return false;
    }
    if (IMG_SavePNG(surface_, png.string().c_str()) != 0) {
        why = Str(png.string(), ": cannot be written: ", IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace wf
