/*
 * Runs the render command in process and checks the pictures it writes by loading them back as raw
 * pixels. The drawing test renders one shipped map at its start and twice at the same moment of
 * the hint play, then compares size, number of colours and pixels. The refusal test goes through
 * arguments that must end with status 3.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tools/render/RenderCommand.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

const std::string kOrder = (fs::path(WF_TEST_FIXTURES) / "solve" / "fixtures" / "order.drawio").string();


// Pass err to get the command's error text; with the default null it is dropped and only the
// status comes back.
int Render(std::vector<std::string> args, std::string* err = nullptr) {
    std::ostringstream out, e;
    RenderCommand render;
    int status = render.Run(args, out, e);
    if (err) *err = e.str();
    return status;
}

// The picture's size and how many different colours it holds.
struct Picture {
    int w = 0, h = 0;
    size_t colours = 0;
    std::vector<uint32_t> pixels;
};

Picture Load(const fs::path& png) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // A picture that can't be loaded comes back with zero size and no pixels, which the size and
    // colour checks then report.
    if (!loaded) return p;
    // Converting to ARGB8888 makes each pixel one 32-bit value, whatever format the PNG was stored
    // in, so pixels can be read and compared as uint32_t.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    p.w = s->w;
    p.h = s->h;
    std::set<uint32_t> seen;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is a row's length in bytes and may include padding, so the row offset
            // comes from pitch / 4 and not from the width.
            uint32_t c = static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
            p.pixels.push_back(c);
            seen.insert(c);
        }
    p.colours = seen.size();
    SDL_FreeSurface(s);
    return p;
}

TEST(Render, DrawsTheMapWithoutADisplayAtTheSizeAsked) {
    const std::string level = (fs::path(WF_ASSETS_DIR) / "MapConfig" / "Level1s0.drawio").string();
    auto draw = [&](const std::string& name, std::vector<std::string> options) {
        // Each name gets its own file, so the three pictures don't overwrite one another.
        const fs::path png = fs::temp_directory_path() / ("wf-render-" + name + ".png");
        std::vector<std::string> args{level, "--out", png.string(), "--size", "90"};
        args.insert(args.end(), options.begin(), options.end());
        std::string err;
        EXPECT_EQ(Render(args, &err), 0) << err;
        return Load(png);
    };
    Picture start = draw("start", {}), played = draw("played", {"--hint", "--at", "3"}), again = draw("again", {"--hint", "--at", "3"});
    // The size given is the width; the height follows at 9 to 16, so 90 gives 160.
    EXPECT_EQ(start.w, 90);
    EXPECT_EQ(start.h, 160);
    // Sky, scenery, rope and cat: far more than the background colour alone.
    EXPECT_GT(start.colours, 50u);
    // Three seconds into the hint the cat has come down; the same play draws the same picture.
    EXPECT_NE(start.pixels, played.pixels);
    EXPECT_EQ(played.pixels, again.pixels);
}

TEST(Render, RefusesWhatItCannotDraw) {
    const std::string png = (fs::temp_directory_path() / "wf-render-bad.png").string();
    // In order: no output file, a size that is too small, a negative time, no diagram, a diagram
    // that doesn't exist, and an output folder that doesn't exist.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {kOrder},
             {kOrder, "--out", png, "--size", "4"},
             {kOrder, "--out", png, "--at", "-1"},
             {"--out", png},
             {kOrder + ".missing", "--out", png},
             {kOrder, "--out", "/no/such/folder/x.png"}}) {
        EXPECT_EQ(Render(args), 3) << args.back();
    }
}

}  // namespace
}  // namespace wf
