/*
 * Writes small diagrams as XML text and turns them into a live map for a test. DiagramText
 * collects cells through chained calls that append to one string, and Text wraps them in the page
 * skeleton. MapTest registers the types, then Build instantiates the demo map, hands it the text
 * and runs its PuzzleController. Tests read the outcome from the built flag and look up placed
 * objects by diagram id. Earlier maps are not destroyed by Build, which simply overwrites the map
 * pointer.
 */
#pragma once
// Small level diagrams written from world positions, and a built map around them.

#include <cmath>
#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "level/LevelTypes.h"
#include "level/builder/PuzzleController.h"
#include "level/builder/RopeBuilder.h"
#include "puzzle/PuzzleTypes.h"

namespace wf::test {

// A diagram built cell by cell; positions are given in world units and turned into pixels.
class DiagramText {
public:
    // Runs the hook rule backwards, so a hook asked for at (0, 5) is written at pixel (517.5,
    // 235). Pixel y grows downwards while world y grows upwards.
    DiagramText& Hook(const std::string& id, float x, float y, const std::string& prefab = "Hook") {
        // Hooks: x = X/115 - 4.5, y = 7.35 - Y/100.
        return Cell(id, prefab, (x + 4.5f) * 115, (7.35f - y) * 100, 40, 40, "");
    }
    // The offsets differ from a hook's: a piece at (0, 2) lands on pixel (460, 550), while a hook
    // there would be written at (517.5, 535).
    DiagramText& Piece(const std::string& id, const std::string& prefab, float x, float y, float w = 150,
                       float h = 150, const std::string& extra = "", const std::string& style = "shape=ellipse;") {
        // Pieces: x = X/115 - 4, y = 7.5 - Y/100.
        return Cell(id, prefab, (x + 4) * 115, (7.5f - y) * 100, w, h, extra, style);
    }
    // An empty source or target leaves the attribute out altogether, which draws a link with a
    // loose end.
    DiagramText& Link(const std::string& id, const std::string& prefab, const std::string& source,
                      const std::string& target, const std::string& extra = "") {
        body_ += "<object id=\"" + id + "\" prefab=\"" + prefab + "\" " + extra + "><mxCell style=\"endArrow=none;\" edge=\"1\" parent=\"1\"";
        if (!source.empty()) body_ += " source=\"" + source + "\"";
        if (!target.empty()) body_ += " target=\"" + target + "\"";
        body_ += "><mxGeometry relative=\"1\" as=\"geometry\"/></mxCell></object>\n";
        return *this;
    }
    // A piece whose geometry attributes are given as written (x="12px" width="1e30").
    DiagramText& RawPiece(const std::string& id, const std::string& prefab, const std::string& geometry,
                          const std::string& extra = "", const std::string& style = "shape=ellipse;") {
        body_ += "<object id=\"" + id + "\" prefab=\"" + prefab + "\" " + extra + "><mxCell style=\"" + style +
                 "\" vertex=\"1\" parent=\"1\"><mxGeometry " + geometry +
                 " as=\"geometry\"/></mxCell></object>\n";
        return *this;
    }
    std::string Text() const {
        // Cells 0 and 1 are the root and its layer; the added cells all name 1 as their parent.
        return "<mxfile><diagram id=\"p1\" name=\"Page-1\"><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>\n" +
               body_ + "</root></mxGraphModel></diagram></mxfile>";
    }

private:
    DiagramText& Cell(const std::string& id, const std::string& prefab, float X, float Y, float w, float h,
                      const std::string& extra, const std::string& style = "shape=ellipse;") {
        body_ += "<object id=\"" + id + "\" prefab=\"" + prefab + "\" " + extra + "><mxCell style=\"" + style +
                 "\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"" + std::to_string(X) + "\" y=\"" + std::to_string(Y) +
                 "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                 "\" as=\"geometry\"/></mxCell></object>\n";
        return *this;
    }
    std::string body_;
};

class MapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
    }
    // Builds the diagram into a fresh map (inactive while building, as the game does).
    PuzzleController* Build(const std::string& text, bool activate = true) {
        // If the template is missing, built keeps its value from the previous call, so the null
        // return has to be checked.
        map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
        if (!map) return nullptr;
        map->SetActive(false);
        auto* pc = map->GetComponent<PuzzleController>();
        pc->mapTextAsset = text;
        built = pc->Build(&map->transform());
        // Activation does not depend on built, so a refused map is switched on too.
        if (activate) map->SetActive(true);
        return pc;
    }
    // Returns the first piece with this id, or null. A cell without an id is compared as the empty
    // string.
    GameObject* Piece(PuzzleController* pc, const std::string& id) {
        for (auto& m : pc->ListMetronic)
            if (m.MxObj.Id.value_or("") == id) return m.gameObject.Get();
        return nullptr;
    }
    GameObject* map = nullptr;
    bool built = false;
};

}  // namespace wf::test
