/*
 * Compiles a template's JSON into a flat list of steps that can be replayed many times without
 * walking the JSON again. Build makes or includes an object and passes its members to ApplyNode,
 * which calls AddComponent for components and Build again for children. Objects are known by
 * index, in the order they are made. A mistake becomes an Error step and compiling goes on with
 * the next member or entry, so one pass collects many errors. Steps point into the JSON, so the
 * recipe keeps every document it used.
 */
#include "engine/core/TemplateRecipe.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

using nlohmann::json;
using Op = TemplateRecipe::Op;
using Step = TemplateRecipe::Step;

namespace {

// Walks a template's JSON in the order building has always taken (members in key order, nested
// templates where they are named) and writes down what each member does.
class Compiler {
public:
    Compiler(TemplateLibrary& library, TemplateRecipe& recipe) : lib_(library), r_(recipe) {}

    // The index of the object the entry makes, or -1 when it makes none.
    int Build(const std::shared_ptr<const json>& doc, const json& node, const std::string& file,
              const std::string& place, int parent, int scopeRoot) {
        if (!node.is_object()) {
            Error(file, place, "an object entry must be a JSON object");
            return -1;
        }
        int go = -1;
        int scope = scopeRoot;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) {
                Error(file, place + "/template", "expected a template path");
                return -1;
            }
            // A template that names itself would recurse without end; the count stops it once it
            // passes 32. Children within one file do not raise it.
            if (++depth_ > 32) {
                Error(file, place + "/template", "templates nest too deeply (a template includes itself?)");
                return -1;
            }
            std::string nested = it->get<std::string>();
            std::vector<std::string> loadErrors;
            auto nestedDoc = lib_.Load(nested, loadErrors);
            // The reason from the loader comes first, then a line naming the place that asked for
            // the template.
            for (auto& e : loadErrors) Line(std::move(e));
            if (!nestedDoc) {
                Error(file, place + "/template", Str("template \"", nested, "\" could not be loaded"));
                --depth_;
                return -1;
            }
            Keep(nestedDoc);
            // The nested root takes this entry's parent, and scope -1 gives the nested template a
            // scope of its own, so its references are searched from its own root.
            go = Build(nestedDoc, *nestedDoc, nested, "", parent, -1);
            --depth_;
            if (go < 0) return -1;
        } else {
            Step& s = Add(Op::Object, parent);
            // Used when the name is missing or not text; ApplyNode writes the error line for the
            // latter.
            s.text = "GameObject";
            if (auto n = node.find("name"); n != node.end() && n->is_string()) s.text = n->get<std::string>();
            auto origin = std::make_shared<TemplateOrigin>();
            origin->doc = doc;
            origin->node = &node;
            origin->source = file;
            s.origin = std::move(origin);
            // The root gets 0, the next object 1, matching the positions in the builder's object
            // list.
            go = r_.objectCount++;
        }
        // Without a scope from above, this object is the root of its template and becomes the
        // scope for everything its entry adds.
        if (scope < 0) scope = go;
        // For an included template this runs after the nested steps, on the same object index. If
        // both give a position, the nested one is set first and this entry's then replaces it.
        ApplyNode(doc, node, file, place, go, scope);
        return go;
    }

    void Keep(const std::shared_ptr<const json>& doc) {
        // A template included twice comes from the cache as the same pointer and is kept once.
        if (std::find(r_.docs.begin(), r_.docs.end(), doc) == r_.docs.end()) r_.docs.push_back(doc);
    }

private:
    // Use the returned reference only until the next Add, as growing the list may move the steps.
    Step& Add(Op op, int object) {
        Step& s = r_.steps.emplace_back();
        s.op = op;
        s.object = object;
        return s;
    }
    // Written as a step so that replaying puts the line among the errors found at run time, in
    // order. The flag keeps the recipe from being cached.
    void Line(std::string line) {
        Add(Op::Error, -1).text = std::move(line);
        r_.hasErrors = true;
    }
    static std::string ErrorLine(const std::string& file, const std::string& place, std::string_view msg) {
        return Str("Template \"", file, "\" at ", place.empty() ? "/" : place, ": ", msg);
    }
    void Error(const std::string& file, const std::string& place, std::string_view msg) {
        Line(ErrorLine(file, place, msg));
    }

    // Reads a vector value now (its reading depends on nothing but the text); false after its error lines.
    bool ReadVec(const json& value, Vec3& out, const std::string& file, const std::string& place) {
        std::vector<std::string> errors;
        FieldContext ctx;
        ctx.file = file;
        ctx.place = place;
        ctx.errors = &errors;
        bool ok = FieldCodec<Vec3>::Read(value, out, ctx);
        for (auto& e : errors) Line(std::move(e));
        return ok;
    }

    void ApplyNode(const std::shared_ptr<const json>& doc, const json& node, const std::string& file,
                   const std::string& place, int go, int scope) {
        // Members come in alphabetical order, not file order: "children" before "components", so
        // the child objects exist before the parent's components are attached.
        for (auto& [keyText, value] : node.items()) {
            const std::string_view key = keyText;
            if (key == "template" || key == "comment" || key == "_comment") continue;
            // Places grow by one part per level: the field "mass" of the root's second component
            // is at "/components/1/mass".
            const std::string at = std::string(place).append("/").append(key);
            if (key == "name" || key == "tag") {
                if (!value.is_string()) Error(file, at, "expected text");
                else Add(key == "name" ? Op::Name : Op::Tag, go).text = value.get<std::string>();
            } else if (key == "layer") {
                if (value.is_number_integer()) {
                    Add(Op::Layer, go).number = value.get<int>();
                } else if (value.is_string()) {
                    // The name is stored unresolved, with its error line ready, because the lookup
                    // happens when the step runs.
                    Step& s = Add(Op::Layer, go);
                    s.flag = true;
                    s.text = value.get<std::string>();
                    s.failure = ErrorLine(file, at, "expected a layer number or a known layer name");
                } else {
                    Error(file, at, "expected a layer number or a known layer name");
                }
            } else if (key == "active") {
                if (!value.is_boolean()) Error(file, at, "expected true or false");
                else Add(Op::Active, go).flag = value.get<bool>();
            } else if (key == "position") {
                Vec3 p;
                if (ReadVec(value, p, file, at)) Add(Op::Position, go).vec = p;
            } else if (key == "rotation") {
                if (value.is_number()) {
                    // The angle about z travels in vec.x, which is where the RotationZ step reads
                    // it.
                    Add(Op::RotationZ, go).vec.x = value.get<float>();
                } else {
                    Vec3 e;
                    if (ReadVec(value, e, file, at)) Add(Op::Euler, go).vec = e;
                }
            } else if (key == "scale") {
                if (value.is_number()) {
                    float s = value.get<float>();
                    Add(Op::Scale, go).vec = {s, s, s};
                } else {
                    Vec3 s{1, 1, 1};
                    if (ReadVec(value, s, file, at)) {
                        // Two numbers scale x and y only: [2, 3] gives {2, 3, 1}, whatever the
                        // reading left in z.
                        if (value.is_array() && value.size() == 2) s.z = 1;
                        Add(Op::Scale, go).vec = s;
                    }
                }
            } else if (key == "components") {
                if (!value.is_array()) {
                    Error(file, at, "expected an array of components");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i) AddComponent(value[i], file, at + "/" + std::to_string(i), go, scope);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Error(file, at, "expected an array of objects");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i) Build(doc, value[i], file, at + "/" + std::to_string(i), go, scope);
            } else {
                Error(file, at, Str("unknown object member \"", key, "\""));
            }
        }
    }

    void AddComponent(const json& entry, const std::string& file, const std::string& place, int go, int scope) {
        if (!entry.is_object()) {
            Error(file, place, "a component entry must be a JSON object");
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Error(file, place, "a component entry needs a \"type\"");
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        if (!info) {
            Error(file, place + "/type", Str("unknown component type \"", typeName, "\""));
            return;
        }
        Step& c = Add(Op::Component, go);
        c.scope = scope;
        c.type = info;
        // One recipe can span several files, so each component carries the one its error lines
        // should name.
        c.text = file;
        if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean()) {
            // The flag says that "enabled" was given; without it the component's own default
            // stands.
            c.flag = true;
            c.enabled = en->get<bool>();
        }
        for (auto& [keyText, value] : entry.items()) {
            const std::string_view key = keyText;
            if (key == "type" || key == "enabled" || key == "comment") continue;
            std::string at = std::string(place).append("/").append(key);
            auto f = info->fields.find(key);
            if (f == info->fields.end()) {
                Error(file, at, Str("unknown field \"", key, "\" of ", typeName));
                continue;
            }
            // A preset reads the value once, now, and yields a setter that is cheap to replay.
            // When it yields none, the field falls through to a Field step, which reads the JSON
            // on each run and can report errors or defer references.
            if (f->second.preset)
                if (TypeInfo::FieldSetter set = f->second.preset(value)) {
                    Add(Op::Set, go).set = std::move(set);
                    continue;
                }
            Step& s = Add(Op::Field, go);
            // Both are plain pointers: the value lives as long as the kept document, and the
            // field's registry entry must stay in place as long as the recipe is used.
            s.reader = &f->second.read;
            s.value = &value;
            s.text = std::move(at);
        }
    }

    TemplateLibrary& lib_;
    TemplateRecipe& r_;
    int depth_ = 0;
};

}  // namespace

std::shared_ptr<const TemplateRecipe> TemplateRecipe::Compile(TemplateLibrary& library,
                                                               const std::shared_ptr<const json>& doc,
                                                               const json& node, const std::string& file,
                                                               const std::string& place) {
    auto recipe = std::make_shared<TemplateRecipe>();
    Compiler compiler(library, *recipe);
    compiler.Keep(doc);
    // Parent -1 makes the builder put the root under the caller's parent, and scope -1 makes the
    // root its own scope. A result of 0 or more means that a root was made, even if other parts
    // had errors.
    recipe->built = compiler.Build(doc, node, file, place, -1, -1) >= 0;
    return recipe;
}

}  // namespace wf
