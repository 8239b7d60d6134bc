#include <filesystem>

#include "ScreensFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/TouchArea.h"
#include "framework/screen/GUIBase.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using ScreenTemplates = test::ScreensTest;

TEST_F(ScreenTemplates, EveryScreenTemplateBuildsWithItsScreenAndPictures) {
    int screens = 0;
    for (auto& e : fs::directory_iterator(fs::path(WF_ASSETS_DIR) / "Prefabs" / "Screens")) {
        const std::string path = "Prefabs/Screens/" + e.path().stem().string();
        SCOPED_TRACE(path);
        errors.clear();
        GameObject* g = TemplateLibrary::Current().Instantiate(path);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (g->GetComponent<GUIBase>()) ++screens;
        for (auto* image : g->GetComponentsInChildren<Image>(true)) {
            if (image->sprite.empty()) continue;
            EXPECT_TRUE(Resources::Exists(image->sprite)) << image->sprite;
        }
    }
    EXPECT_EQ(screens, 23);
}

std::string PathIn(const GameObject& g, const GameObject& root) {
    std::string path;
    for (const GameObject* p = &g; p && p != &root; p = p->ParentObject()) path = "/" + p->name() + path;
    return path;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const UiRect both = UiRect::Intersect(a, b);
    return both.width > 0 && both.height > 0;
}

// The template built inside a full-screen canvas, as the game's scenes hold the level's interface and
// the map's rows (a screen brings its own canvas and fills this one).
GameObject* InstantiateOnScreen(const std::string& path) {
    const nlohmann::json tree = {
        {"name", "Screen"},
        {"components", {{{"type", "Canvas"}},
                        {{"type", "CanvasScaler"}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}},
                        {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
        {"children", {{{"template", path}}}}};
    GameObject* screen = TemplateLibrary::Current().InstantiateTree(tree, path);
    return screen ? &screen->transform().GetChild(0)->gameObject() : nullptr;
}

// Every button a player taps, on every screen and in the level's interface, takes taps on at least
// 120 × 120 design pixels, keeps inside the 48 px side margins and 64 px from the top and bottom
// edges (the developer's hidden and debug controls aside; the map's path rows go where the list
// scrolls them); the buttons beside a popup's title ribbon keep clear of it, and its close button
// keeps clear of the other buttons.
TEST_F(ScreenTemplates, ButtonsAreBigEnoughToTapAndCloseButtonsClearTheirRibbon) {
    std::vector<std::string> paths = {"Prefabs/Gameplay/HudGamePlay", "Prefabs/Gameplay/SkillBar"};
    for (auto& e : fs::directory_iterator(fs::path(WF_ASSETS_DIR) / "Prefabs" / "Screens"))
        paths.push_back("Prefabs/Screens/" + e.path().stem().string());
    auto scrolled = [](const std::string& path) { return path == "Prefabs/Screens/MapLevelItem"; };
    int buttons = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GameObject* g = InstantiateOnScreen(path);
        ASSERT_NE(g, nullptr);
        for (Button* b : g->GetComponentsInChildren<Button>(true)) {
            const std::string name = PathIn(b->gameObject(), *g);
            // The debug builds' panels and the hidden tap that opens the developer tool.
            const bool developers = name.find("/Cheat/") != std::string::npos ||
                                    name.find("/Debug/") != std::string::npos ||
                                    b->gameObject().name() == "DeveloperTap";
            if (developers) continue;
            ++buttons;
            const UiRect touch = TouchArea::CanvasRectOf(*b->GetComponent<RectTransform>());
            EXPECT_GE(touch.width, 120) << name;
            EXPECT_GE(touch.height, 120) << name;
            const UiRect picture = b->GetComponent<RectTransform>()->CanvasRect();
            for (const UiRect& r : {touch, picture}) {
                EXPECT_GE(r.x, 48) << name;
                EXPECT_LE(r.xMax(), 1080 - 48) << name;
                if (scrolled(path)) continue;
                // The canvas counts upwards from the bottom edge.
                EXPECT_GE(r.y, 64) << name;
                EXPECT_LE(r.yMax(), 1920 - 64) << name;
            }
            const bool close = b->gameObject().name() == "CloseButton";
            for (Transform* t : b->transform().parent()->children()) {
                const GameObject& other = t->gameObject();
                if (&other == &b->gameObject()) continue;
                if (other.name() != "Ribbon" && !(close && other.GetComponent<Button>())) continue;
                EXPECT_FALSE(Overlap(picture, other.GetComponent<RectTransform>()->CanvasRect()))
                    << name << " and " << other.name();
            }
        }
    }
    EXPECT_GT(buttons, 60) << "the screens were measured";
}

TEST_F(ScreenTemplates, AMissingOrBrokenTemplateIsLoggedAndTheGameGoesOn) {
    GUIHandlerBase* missing = AddScreen(GUIName::GUI_PausePopupHandler, "PausePopupHandler", "NoSuchScreen");
    EXPECT_FALSE(manager->ShowGUI(GUIName::GUI_PausePopupHandler));
    EXPECT_TRUE(Logged("NoSuchScreen")) << "the error names the template";
    EXPECT_FALSE(missing->IsShowed());
    engine->RunFrames(3);
    // The other screens still work.
    AddScreen(GUIName::GUI_WarningHardScreenHandler, "WarningHardScreenHandler", "WarningHardScreen");
    EXPECT_TRUE(manager->ShowGUI(GUIName::GUI_WarningHardScreenHandler));
}

}  // namespace
}  // namespace wf
