#pragma once
// Object templates: JSON files under assets/ describing an object tree with its components.
//
//   { "name": "Cat", "tag": "Cat", "layer": "Default", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "Rigidbody2D", "mass": 1.0 } ],
//     "children": [ { "name": "Renderer" }, { "template": "Prefabs/Necklace", "name": "Necklace" } ] }
//
// "rotation" is degrees about z or [x, y, z] euler angles (y 180 faces left). A child with
// "template" is that template's tree, with this entry's name, tag, active, position, rotation and
// scale overriding and its components and children added.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace wf {

class GameObject;
class Transform;
struct TemplateRecipe;

class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();
    static TemplateLibrary& Current();

    bool Exists(std::string_view resourcePath) const;
    // Builds the template under parent (local values as authored); with position, the root is then
    // placed there in world space. On any error: the error lines are logged and nullptr returned.
    GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                            std::optional<Vec3> position = std::nullopt);
    // Same, from a JSON tree already in memory; sourceName names it in error lines.
    GameObject* InstantiateTree(const nlohmann::json& tree, std::string_view sourceName, Transform* parent = nullptr,
                                std::optional<Vec3> position = std::nullopt);
    // A fresh copy of an object that came from a template, as the template made it.
    GameObject* Clone(const GameObject& original, Transform* parent = nullptr);
    // Instantiates every entry of a scene file's "objects" list; false when any fails.
    bool InstantiateScene(std::string_view resourcePath);
    // Reads and builds a template without keeping it; returns the error lines (empty when fine).
    std::vector<std::string> Check(std::string_view resourcePath);
    // The parsed JSON of a template, cached; nullptr with errors filled when unreadable.
    std::shared_ptr<const nlohmann::json> Load(std::string_view resourcePath, std::vector<std::string>& errors);
    // Parsed files and their compiled steps are kept for the whole process (every engine made
    // later builds from them, as a game building level after level does) until the assets folder
    // is set again or this is called.
    static void ClearCache();

private:
    // The compiled steps of a template entry, kept per entry once it compiled without errors.
    std::shared_ptr<const TemplateRecipe> RecipeFor(const std::shared_ptr<const nlohmann::json>& doc,
                                                    const nlohmann::json& node, const std::string& file,
                                                    const std::string& place);
};

// A field that names another template to instantiate at run time ("Prefabs/Parrot").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    GameObject* Instantiate(Transform* parent = nullptr, std::optional<Vec3> position = std::nullopt) const;
};

template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx);
};

}  // namespace wf
