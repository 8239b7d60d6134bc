#pragma once
// The object model of a level diagram as draw.io saves it. Only what the level builder reads is
// kept; a text attribute the file leaves out reads as no value, a missing number as 0.

#include <optional>
#include <string>
#include <vector>

namespace wf {

// mxGeometry, in diagram pixels; draw.io leaves out x or y when it is 0.
struct Geometry {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    // The attributes among these whose text is no number, as written (x "12px"); they read as 0.
    std::vector<std::string> Unreadable{};
};

// mxCell: the shape or connector itself.
struct MxCell {
    std::optional<std::string> Value;
    std::optional<std::string> Style;   // "key=value;..." ; only "rotation=" is used
    std::optional<std::string> Source;  // connector: id of the piece at its start
    std::optional<std::string> Target;  // connector: id of the piece at its end
    int Edge = 0;
    int Vertex = 0;
    std::optional<wf::Geometry> Geometry;
};

// object (or UserObject): a cell with the custom properties that make it a puzzle piece or link.
struct Mxobject {
    std::optional<std::string> Id;
    std::optional<std::string> Prefab;
    std::optional<std::string> Scale;
    std::optional<std::string> Hint;
    std::optional<std::string> Hint2;  // the attribute "Hint" with a capital H
    std::optional<std::string> MinX;
    std::optional<std::string> MaxX;
    std::optional<std::string> Speed;
    std::optional<std::string> isMoving;
    std::optional<std::string> Direction;
    std::optional<std::string> Rope_cut;
    std::optional<MxCell> Cell;

    // Hint position: "hint" as a whole number, else "Hint", else none.
    std::optional<int> HintNumber() const;
    // True when "hint" or "Hint" is present and not blank (the rope takes part in the hint).
    bool HasHint() const;
    // Id for messages: the id, or "(no id)".
    std::string DisplayId() const;
};

struct Root {
    std::vector<Mxobject> Objs;  // in document order
};

struct GraphModel {
    std::optional<wf::Root> Root;
};

struct Diagram {
    std::optional<wf::GraphModel> GraphModel;
};

struct DiagramFile {
    std::optional<wf::Diagram> Diagram;  // the first page; the level
};

}  // namespace wf
