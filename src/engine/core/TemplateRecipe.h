#pragma once
// A template compiled into the steps that build it: objects in creation order, their settings,
// components with their field readers already looked up, and the error lines of bad content at
// the point where they arise. Building walks the steps; the JSON is not searched again.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace wf {

class TemplateLibrary;

// The template entry an object was built from, for Clone; shared by every copy of that entry.
struct TemplateOrigin {
    std::shared_ptr<const nlohmann::json> doc;
    const nlohmann::json* node = nullptr;
    std::string source;
};

struct TemplateRecipe {
    enum class Op : uint8_t {
        Object,     // a new object named text under object (-1: the caller's parent)
        Name,       // settings of object
        Tag,
        Layer,      // number, or the layer named text (looked up when built: layers can be defined later)
        Active,
        Position,
        RotationZ,
        Euler,
        Scale,
        Component,  // a new component of type on object; references resolve under scope; text: the file
        Field,      // reader reads value into the last component; text: the place, for error lines
        Set,        // set puts a value read ahead into the last component
        Error,      // text is an error line of the content
    };
    struct Step {
        Op op;
        bool flag = false;  // Active: the switch; Layer: given by name; Component: whether "enabled" was given
        bool enabled = true;
        int object = -1;
        int scope = -1;
        int number = 0;
        Vec3 vec{};
        const TypeInfo* type = nullptr;
        const TypeInfo::FieldReader* reader = nullptr;
        TypeInfo::FieldSetter set;
        const nlohmann::json* value = nullptr;
        std::string text;
        std::string failure;  // Layer by name: the error line when no layer has that name
        std::shared_ptr<const TemplateOrigin> origin;
    };

    std::vector<Step> steps;
    int objectCount = 0;
    bool built = false;      // whether the root is made (object 0)
    bool hasErrors = false;  // content errors found while compiling: not kept, compiled afresh each time
    std::vector<std::shared_ptr<const nlohmann::json>> docs;  // every file the steps point into

    // Compiles the entry node of doc (file names it in error lines, place is its JSON pointer).
    static std::shared_ptr<const TemplateRecipe> Compile(TemplateLibrary& library,
                                                         const std::shared_ptr<const nlohmann::json>& doc,
                                                         const nlohmann::json& node, const std::string& file,
                                                         const std::string& place);
};

}  // namespace wf
