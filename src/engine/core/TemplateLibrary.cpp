/*
 * Turns JSON templates into object trees: Load parses a file, RecipeFor finds or compiles the
 * steps of an entry, Builder::Run replays them, and Finish resolves references, places the root
 * and awakes it. Parsed files and compiled recipes sit in one process-wide store, which Store()
 * empties when the assets root changes. The errors of one build gather in its builder, and a
 * single one makes Finish log them and return nullptr. References wait until the whole tree
 * exists, and awaking comes last, so that components awake with their fields set.
 */
#include "engine/core/TemplateLibrary.h"

#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRecipe.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace wf {

using nlohmann::json;
using Op = TemplateRecipe::Op;

namespace {
TemplateLibrary* g_current = nullptr;

// What was read and compiled, while the assets folder stays as it was set.
struct TemplateStore {
    // File and place are part of the match because they are written into the recipe's error lines.
    // The same node can be asked for under two places: a scene entry compiles as "/objects/3",
    // while Clone asks for its node with an empty place.
    struct KeptRecipe {
        std::string file, place;
        std::shared_ptr<const TemplateRecipe> recipe;
    };
    // Starts at the largest value so that the first call of Store() takes over the current
    // generation.
    uint64_t rootGeneration = ~uint64_t{0};
    std::map<std::string, std::shared_ptr<const json>, std::less<>> docs;
    // Keyed by the node's address. That works because a recipe holds on to its documents: while an
    // entry is here, its node's memory cannot be freed and reused by another node.
    std::unordered_map<const json*, KeptRecipe> recipes;
};

// Go through this for every access, since the generation check happens only here. The store is
// static, so a reference to it stays valid across nested calls, but iterators into its maps do not
// survive a clear.
TemplateStore& Store() {
    static TemplateStore store;
    if (store.rootGeneration != Resources::RootGeneration()) {
        store.recipes.clear();
        store.docs.clear();
        store.rootGeneration = Resources::RootGeneration();
    }
    return store;
}

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return Str("line ", line, ", column ", col);
}

// The place and file of a reference point into the recipe (which outlives the instantiation);
// only what an element adds to the field's place ("/2") is kept here.
struct PendingRef {
    Transform* scopeRoot;
    // Only a view: the string given to defer must live until ResolveRefs has run.
    std::string_view path;  // in the template's text
    const std::string* fieldPlace;
    std::string placeTail;
    const std::string* file;
    std::function<bool(GameObject*)> assign;

    std::string Place() const { return *fieldPlace + placeTail; }
};

// One instantiation: walks a recipe, collects errors and references.
class Builder {
public:
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;

    // The root made, or nullptr when the recipe makes none. The builder keeps the recipe: its
    // pending references point into it.
    GameObject* Run(std::shared_ptr<const TemplateRecipe> recipe, Transform* parent) {
        recipe_ = std::move(recipe);
        const TemplateRecipe& r = *recipe_;
        objects_.clear();
        // Object steps come in the order of their indices, so the object with index n lands at
        // objects_[n] and later steps can find it there.
        objects_.reserve(static_cast<size_t>(r.objectCount));
        ctx_.errors = &errors;
        Component* component = nullptr;
        for (const TemplateRecipe::Step& s : r.steps) {
            // In an Object step the index names the parent, with -1 for the caller's parent; in
            // the other steps it names the object to change, and Error steps carry -1.
            GameObject* go = s.object >= 0 && s.op != Op::Object ? objects_[static_cast<size_t>(s.object)] : nullptr;
            switch (s.op) {
                case Op::Object: {
                    Transform* under = s.object < 0 ? parent : &objects_[static_cast<size_t>(s.object)]->transform();
                    GameObject* made = GameObject::Create(s.text, under);
                    made->origin = s.origin;
                    objects_.push_back(made);
                    break;
                }
                case Op::Name: go->SetName(s.text); break;
                case Op::Tag: go->SetTag(s.text); break;
                case Op::Layer: {
                    // Layer names are looked up on every run rather than stored as numbers in the
                    // recipe. The error line was prepared at compile time, when file and place
                    // were at hand.
                    int layer = s.flag ? Layers::NameToLayer(s.text) : s.number;
                    if (s.flag && layer < 0) errors.push_back(s.failure);
                    else go->SetLayer(layer);
                    break;
                }
                case Op::Active: go->SetActive(s.flag); break;
                case Op::Position: go->transform().SetLocalPosition(s.vec); break;
                case Op::RotationZ: go->transform().SetLocalRotationZ(s.vec.x); break;
                case Op::Euler: go->transform().SetLocalEulerAngles(s.vec); break;
                case Op::Scale: go->transform().SetLocalScale(s.vec); break;
                case Op::Component:
                    // This component stays the target of the Field and Set steps that follow, up
                    // to the next Component step. The compiler writes a component's fields
                    // directly after it, with nothing in between.
                    component = go->Attach(s.type->create(), false);
                    if (s.flag) component->SetEnabledBeforeAwake(s.enabled);
                    if (ctx_.file != s.text) ctx_.file = s.text;
                    file_ = &s.text;
                    Arm(&objects_[static_cast<size_t>(s.scope)]->transform());
                    break;
                case Op::Field:
                    // The place is copied into the same buffer for every field: no allocation once it is big enough.
                    ctx_.place.assign(s.text);
                    // Must be set before the reader runs: a reference deferred by the reader
                    // measures its place against this one.
                    fieldPlace_ = &s.text;
                    (*s.reader)(*component, *s.value, ctx_);
                    break;
                case Op::Set: s.set(*component); break;
                case Op::Error: errors.push_back(s.text); break;
            }
        }
        // The root's Object step is the first one, so the root is at the front. An entry that
        // fails to compile gives up before adding any Object step, so nothing is left behind when
        // built is false.
        return r.built ? objects_.front() : nullptr;
    }

    // Runs after all steps, so a field may refer to an object that is made later than its own
    // component. A failed reference adds its line and the loop goes on, so one build reports all
    // of them.
    void ResolveRefs() {
        for (auto& r : refs) {
            GameObject* target = nullptr;
            // Both spellings mean the scope root itself; other paths are searched from there.
            if (r.path == "." || r.path == "/") {
                target = &r.scopeRoot->gameObject();
            } else if (Resources::IsSafeRelative(r.path) || r.path.rfind("../", 0) == 0) {
                Transform* t = r.scopeRoot ? r.scopeRoot->Find(r.path) : nullptr;
                if (t) target = &t->gameObject();
            }
            if (!target) {
                Error(*r.file, r.Place(), Str("no object at path \"", r.path, "\" in this template"));
                continue;
            }
            if (!r.assign(target))
                Error(*r.file, r.Place(), Str("the object at \"", r.path, "\" lacks the component this field needs"));
        }
    }

private:
    void Error(const std::string& file, const std::string& place, const std::string& msg) {
        errors.push_back(Str("Template \"", file, "\" at ", place.empty() ? "/" : place, ": ", msg));
    }

    // References are queued with the place being read; ctx outlives every call of its fields.
    void Arm(Transform* scope) {
        // Components in the same scope share one callback. It reads file_ and fieldPlace_ through
        // this at call time, so it stays right without being rebuilt, but the builder must not be
        // moved or copied once armed.
        if (armedScope_ == scope && ctx_.defer) return;
        armedScope_ = scope;
        ctx_.defer = [this, scope](const std::string& path, std::function<bool(GameObject*)> assign) {
            // The tail is what the reader added to the field's place: "/components/0/targets/2"
            // against "/components/0/targets" leaves "/2".
            refs.push_back({scope, path, fieldPlace_, ctx_.place.substr(fieldPlace_->size()), file_, std::move(assign)});
        };
    }

    FieldContext ctx_;
    std::shared_ptr<const TemplateRecipe> recipe_;
    const std::string* file_ = nullptr;        // of the component being read, in the recipe
    const std::string* fieldPlace_ = nullptr;  // of the field being read, in the recipe
    Transform* armedScope_ = nullptr;
    std::vector<GameObject*> objects_;
};
}  // namespace

// The newest library becomes the current one. The destructor clears the pointer only if it is
// still its own, so destroying an older library does not unset a newer one; Current() needs one to
// exist.
TemplateLibrary::TemplateLibrary() { g_current = this; }
TemplateLibrary::~TemplateLibrary() {
    if (g_current == this) g_current = nullptr;
}
TemplateLibrary& TemplateLibrary::Current() { return *g_current; }

// Recipes in use and objects already made are unaffected, as they share ownership of their
// documents.
void TemplateLibrary::ClearCache() {
    TemplateStore& store = Store();
    store.recipes.clear();
    store.docs.clear();
}

// A parsed file in the store counts as existing without a look at the disk.
bool TemplateLibrary::Exists(std::string_view resourcePath) const {
    return Store().docs.count(resourcePath) > 0 || Resources::Exists(resourcePath, ".json");
}

std::shared_ptr<const json> TemplateLibrary::Load(std::string_view resourcePath, std::vector<std::string>& errors) {
    TemplateStore& store = Store();
    // Only documents that parsed are stored, so a load that failed is tried afresh next time.
    if (auto it = store.docs.find(resourcePath); it != store.docs.end()) return it->second;
    if (!Resources::IsSafeRelative(resourcePath)) {
        errors.push_back(Str("Template \"", resourcePath, "\": refused, the path must stay inside the assets folder"));
        return nullptr;
    }
    auto file = Resources::Resolve(resourcePath, ".json");
    if (!file) {
        errors.push_back(Str("Template \"", resourcePath, "\": no such template under ", Resources::Root().string()));
        return nullptr;
    }
    auto text = Resources::ReadFile(*file);
    if (!text) {
        errors.push_back(Str("Template \"", resourcePath, "\": ", file->string(), " could not be read"));
        return nullptr;
    }
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1, so byte 5 is offset 4; the check keeps a 0 from wrapping
        // around.
        errors.push_back(Str("Template \"", resourcePath, "\" (", file->string(), "): not valid JSON at ",
                             LineColumn(*text, e.byte > 0 ? e.byte - 1 : 0), ": ", e.what()));
        return nullptr;
    }
    // The store, the recipes and the objects' origins share this one document, which keeps node
    // addresses stable for use as keys.
    auto shared = std::make_shared<const json>(std::move(doc));
    store.docs.emplace(std::string(resourcePath), shared);
    return shared;
}

// The order matters: references may still add errors, so they are resolved before the errors are
// looked at, and the position is set before anything awakes.
static GameObject* Finish(Builder& b, GameObject* root, std::optional<Vec3> position) {
    if (root) b.ResolveRefs();
    if (!b.errors.empty() || !root) {
        for (auto& e : b.errors) Log::Error(e);
        if (root) {
            root->transform().SetParent(nullptr, false);
            root->RunDestroyCallbacks();
        }
        return nullptr;
    }
    if (position) root->transform().SetPosition(*position);
    root->AwakeTree();
    return root;
}

std::shared_ptr<const TemplateRecipe> TemplateLibrary::RecipeFor(const std::shared_ptr<const json>& doc,
                                                                  const json& node, const std::string& file,
                                                                  const std::string& place) {
    auto& recipes = Store().recipes;
    // A match on the address alone would return a recipe whose error lines name another place. A
    // later compile of the same node replaces the kept one.
    if (auto it = recipes.find(&node); it != recipes.end() && it->second.file == file && it->second.place == place)
        return it->second.recipe;
    auto recipe = TemplateRecipe::Compile(*this, doc, node, file, place);
    // A recipe with content errors is not kept: a missing nested file may turn up later.
    if (!recipe->hasErrors) recipes.insert_or_assign(&node, TemplateStore::KeptRecipe{file, place, recipe});
    return recipe;
}

GameObject* TemplateLibrary::Instantiate(std::string_view resourcePath, Transform* parent,
                                         std::optional<Vec3> position) {
    Builder b;
    auto doc = Load(resourcePath, b.errors);
    // When loading fails, the lines are already in the builder, and Finish logs them on seeing no
    // root.
    GameObject* root = doc ? b.Run(RecipeFor(doc, *doc, std::string(resourcePath), ""), parent) : nullptr;
    return Finish(b, root, position);
}

GameObject* TemplateLibrary::InstantiateTree(const json& tree, std::string_view sourceName, Transform* parent,
                                             std::optional<Vec3> position) {
    Builder b;
    // The copy lets steps and origins point into the tree after the caller's own is gone. Its
    // nodes have new addresses on every call, so the recipe store would be of no use here.
    auto doc = std::make_shared<const json>(tree);
    GameObject* root = b.Run(TemplateRecipe::Compile(*this, doc, *doc, std::string(sourceName), ""), parent);
    return Finish(b, root, position);
}

// Replays the steps of the original's template node, so changes made at run time are not carried
// over, apart from the name and the active flag. Both are set before Finish awakes the copy.
GameObject* TemplateLibrary::Clone(const GameObject& original, Transform* parent) {
    if (!original.origin) {
        Log::Error(Str("Cannot copy \"", original.name(), "\": it was not made from a template"));
        return nullptr;
    }
    Builder b;
    const TemplateOrigin& o = *original.origin;
    GameObject* root = b.Run(RecipeFor(o.doc, *o.node, o.source, ""), parent);
    if (root) {
        root->SetName(original.name());
        root->SetActive(original.activeSelf());
    }
    return Finish(b, root, std::nullopt);
}

bool TemplateLibrary::InstantiateScene(std::string_view resourcePath) {
    std::vector<std::string> errors;
    auto doc = Load(resourcePath, errors);
    if (!doc) {
        for (auto& e : errors) Log::Error(e);
        return false;
    }
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) {
        Log::Error(Str("Scene \"", resourcePath, "\": expected an \"objects\" array"));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < objects->size(); ++i) {
        // A builder per entry keeps errors apart: one bad entry does not stop the others from
        // being built.
        Builder b;
        const std::string place = "/objects/" + std::to_string(i);
        GameObject* root = b.Run(RecipeFor(doc, (*objects)[i], std::string(resourcePath), place), nullptr);
        // Finish stands on the left of && so that it still runs after an earlier entry has failed.
        ok = Finish(b, root, std::nullopt) != nullptr && ok;
    }
    return ok;
}

// Goes through the same steps as Instantiate, references included, but never awakes the tree and
// returns the lines instead of logging them.
std::vector<std::string> TemplateLibrary::Check(std::string_view resourcePath) {
    Builder b;
    auto doc = Load(resourcePath, b.errors);
    GameObject* root = doc ? b.Run(RecipeFor(doc, *doc, std::string(resourcePath), ""), nullptr) : nullptr;
    if (root) b.ResolveRefs();
    if (root) {
        root->RunDestroyCallbacks();
    }
    return b.errors;
}

GameObject* TemplateRef::Instantiate(Transform* parent, std::optional<Vec3> position) const {
    if (path.empty()) {
        Log::Error("A template field was left empty");
        return nullptr;
    }
    return TemplateLibrary::Current().Instantiate(path, parent, position);
}

bool FieldCodec<TemplateRef>::Read(const json& j, TemplateRef& out, FieldContext& ctx) {
    // Null and "" both read as an empty path without an error; the complaint comes only when such
    // a field is instantiated. Whether the named template exists is not checked here either.
    if (j.is_null()) {
        out.path.clear();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected a template path");
        return false;
    }
    out.path = j.get<std::string>();
    if (!out.path.empty() && !Resources::IsSafeRelative(out.path)) {
        ctx.Error("a template path must stay inside the assets folder");
        return false;
    }
    return true;
}

}  // namespace wf
