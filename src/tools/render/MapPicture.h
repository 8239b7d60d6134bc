#pragma once
// Draws a headless engine's world with the game's own renderer into a picture, without a
// display: an SDL software renderer on a surface stands where the window would.

#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace wf {

class Engine;

class MapPicture {
public:
    // A picture width pixels wide, as tall as the portrait canvas makes it.
    explicit MapPicture(int width);
    ~MapPicture();
    MapPicture(const MapPicture&) = delete;
    MapPicture& operator=(const MapPicture&) = delete;

    // False with error() set when the surface or its renderer could not be made.
    bool ok() const { return target_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const;
    int height() const;

    // Gives the engine a renderer drawing here; the engine must go before this picture does.
    void Attach(Engine& engine);
    // Draws the attached engine's current frame through the gameplay camera, with the game's
    // sky behind.
    void Draw();
    // Writes the last drawing as PNG; false with the reason in why.
    bool Save(const std::filesystem::path& png, std::string& why) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    Engine* engine_ = nullptr;
    bool cameraPlaced_ = false;
    std::string error_;
};

}  // namespace wf
