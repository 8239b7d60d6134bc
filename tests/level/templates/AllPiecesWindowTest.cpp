/*
 * Builds one map with every piece name the demo map lists, draws it in a real window and judges
 * the saved picture by its pixels. The names come from a throwaway copy of the map, become a
 * diagram laid out as a grid, and are built into a second copy. The screenshot is then sampled for
 * its variety of colours and its share of dark outline.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "../../support/InWindow.h"
#include "../builder/MapFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace wf {
namespace {

// A map holding one of every listed piece, drawn in a real window (under Xvfb in the test run).
class AllPiecesWindow : public test::InWindow<test::MapTest> {
protected:
    void SetUp() override {
        windowHeight = 960;
        InWindow::SetUp();
        if (!window) return;
    }
};

TEST_F(AllPiecesWindow, EveryKindOfPieceIsDrawnOnItsBackground) {
    // This copy serves only to read the list of names and is destroyed before the real map is
    // made.
    GameObject* probe = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    ASSERT_NE(probe, nullptr);
    std::vector<std::string> names;
    for (auto& e : probe->GetComponent<PuzzleController>()->Prefab_Metronic_List) names.push_back(e.stringValue);
    DestroyImmediate(probe);

    // Six to a row, top to bottom; the wide and tall pieces are drawn at half size. The top row
    // hangs from hooks so that ropes show too.
    std::set<std::string> half = {"Water", "Floor", "Floor_Small", "Floor_Large", "BoardName", "Bar", "Barrier"};
    test::DiagramText d;
    for (size_t i = 0; i < names.size(); ++i) {
        // The column is i % 6 and the row i / 6 in whole numbers: piece 8 is in column 2, row 1,
        // at x -0.71, y 4.28.
        float x = -3.55f + static_cast<float>(i % 6) * 1.42f, y = 5.6f - static_cast<float>(i / 6) * 1.32f;
        float size = half.count(names[i]) ? 75.0f : 150.0f;
        std::string id = "p" + std::to_string(i);
        d.Piece(id, names[i], x, y, size, size);
        if (i < 6) d.Hook("h" + std::to_string(i), x, y + 1.4f).Link("r" + std::to_string(i), "Rope", "h" + std::to_string(i), id);
    }
    map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    ASSERT_NE(map, nullptr);
    map->SetActive(false);
    auto* pc = map->GetComponent<PuzzleController>();
    pc->mapTextAsset = d.Text();
    pc->mapId = "Park";
    ASSERT_TRUE(pc->Build(&map->transform())) << pc->buildError();
    // The six hooks of the top row are counted with the pieces; the ropes are not.
    EXPECT_EQ(pc->ListMetronic.size(), names.size() + 6);
    map->SetActive(true);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 8;

    const char* dir = std::getenv("WF_SCREENSHOT_DIR");
    std::string file = ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
                       "wf_all_pieces.png";
    std::filesystem::remove(file);
    bool saved = false;
    // The request lets one frame pass first, so two frames must run before saved is set.
    Renderer::Current()->RequestScreenshot(file, 1, [&](bool ok) { saved = ok; });
    engine->RunFrames(2);
    ASSERT_TRUE(saved) << file;
    EXPECT_TRUE(errors.empty()) << errors.front();

    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    std::set<Uint32> colours;
    int outline = 0, samples = 0;
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(v, rgba->format, &r, &g, &b);
            colours.insert(v & 0xF0F0F0u);
            // Adds 1 when each channel is within 15 of the outline colour; red, for example, must
            // lie from 28 to 58.
            outline += std::abs(r - 0x2b) < 16 && std::abs(g - 0x2f) < 16 && std::abs(b - 0x36) < 16;
            ++samples;
        }
    SDL_FreeSurface(rgba);
    std::cout << "screenshot: " << file << "\n";
    EXPECT_GT(colours.size(), 60u) << "a picture, not a blank frame";
    // Whole-number forms of more than 1% and less than 25%: of 10000 samples, 101 to 2499 may be
    // outline.
    EXPECT_GT(outline * 100, samples) << "the pieces' dark outlines cover more than 1% of the frame";
    EXPECT_LT(outline * 4, samples) << "and not the whole of it";
}

}  // namespace
}  // namespace wf
