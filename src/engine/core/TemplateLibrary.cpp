#include "engine/core/TemplateLibrary.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace wf {

using nlohmann::json;

struct TemplateOrigin {
    std::shared_ptr<const json> doc;
    const json* node = nullptr;
    std::string source;
};

namespace {
TemplateLibrary* g_current = nullptr;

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

struct PendingRef {
    Transform* scopeRoot;
    std::string path;
    std::string place;
    std::string file;
    std::function<bool(GameObject*)> assign;
};

// One instantiation: builds the tree, collects errors and references.
class Builder {
public:
    TemplateLibrary& lib;
    std::vector<std::string> errors;
    FieldContext fieldContext_;
    Transform* armedScope_ = nullptr;
    std::vector<PendingRef> refs;
    int depth = 0;

    explicit Builder(TemplateLibrary& l) : lib(l) {}

    void Error(const std::string& file, const std::string& place, const std::string& msg) {
        errors.push_back(Str("Template \"", file, "\" at ", place.empty() ? "/" : place, ": ", msg));
    }

    GameObject* Build(const std::shared_ptr<const json>& doc, const json& node, const std::string& file,
                      const std::string& place, Transform* parent, Transform* scopeRoot) {
        if (!node.is_object()) {
            Error(file, place, "an object entry must be a JSON object");
            return nullptr;
        }
        GameObject* go = nullptr;
        Transform* scope = scopeRoot;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) {
                Error(file, place + "/template", "expected a template path");
                return nullptr;
            }
            if (++depth > 32) {
                Error(file, place + "/template", "templates nest too deeply (a template includes itself?)");
                return nullptr;
            }
            std::string nested = it->get<std::string>();
            auto nestedDoc = lib.Load(nested, errors);
            if (!nestedDoc) {
                Error(file, place + "/template", Str("template \"", nested, "\" could not be loaded"));
                --depth;
                return nullptr;
            }
            go = Build(nestedDoc, *nestedDoc, nested, "", parent, nullptr);
            --depth;
            if (!go) return nullptr;
        } else {
            std::string name = "GameObject";
            if (auto n = node.find("name"); n != node.end() && n->is_string()) name = n->get<std::string>();
            go = GameObject::Create(name, parent);
            auto origin = std::make_shared<TemplateOrigin>();
            origin->doc = doc;
            origin->node = &node;
            origin->source = file;
            go->origin = origin;
            if (!scope) scope = &go->transform();
        }
        if (!scope) scope = &go->transform();
        ApplyNode(doc, node, file, place, *go, scope);
        return go;
    }

    void ApplyNode(const std::shared_ptr<const json>& doc, const json& node, const std::string& file,
                   const std::string& place, GameObject& go, Transform* scope) {
        Transform& t = go.transform();
        for (auto& [keyText, value] : node.items()) {
            const std::string_view key = keyText;
            if (key == "template" || key == "comment" || key == "_comment") continue;
            const std::string at =
                key == "components" || key == "children" ? std::string(place).append("/").append(key) : std::string();
            auto Error = [&](const std::string& file, const std::string&, const std::string& msg) {
                this->Error(file, std::string(place).append("/").append(key), msg);
            };
            if (key == "name") {
                if (!value.is_string()) Error(file, at, "expected text");
                else go.SetName(value.get<std::string>());
            } else if (key == "tag") {
                if (!value.is_string()) Error(file, at, "expected text");
                else go.SetTag(value.get<std::string>());
            } else if (key == "layer") {
                if (value.is_number_integer()) {
                    go.SetLayer(value.get<int>());
                } else if (value.is_string() && Layers::NameToLayer(value.get<std::string>()) >= 0) {
                    go.SetLayer(Layers::NameToLayer(value.get<std::string>()));
                } else {
                    Error(file, at, "expected a layer number or a known layer name");
                }
            } else if (key == "active") {
                if (!value.is_boolean()) Error(file, at, "expected true or false");
                else go.SetActive(value.get<bool>());
            } else if (key == "position") {
                Vec3 p;
                if (ReadValue(value, p, file, place + "/position")) t.SetLocalPosition(p);
            } else if (key == "rotation") {
                if (value.is_number()) {
                    t.SetLocalRotationZ(value.get<float>());
                } else {
                    Vec3 e;
                    if (ReadValue(value, e, file, place + "/rotation")) t.SetLocalEulerAngles(e);
                }
            } else if (key == "scale") {
                if (value.is_number()) {
                    float s = value.get<float>();
                    t.SetLocalScale({s, s, s});
                } else {
                    Vec3 s{1, 1, 1};
                    if (value.is_array() && value.size() == 2) s.z = 1;
                    if (ReadValue(value, s, file, place + "/scale")) {
                        if (value.is_array() && value.size() == 2) s.z = 1;
                        t.SetLocalScale(s);
                    }
                }
            } else if (key == "components") {
                if (!value.is_array()) {
                    Error(file, at, "expected an array of components");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    AddComponent(value[i], file, at + "/" + std::to_string(i), go, scope);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Error(file, at, "expected an array of objects");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    Build(doc, value[i], file, at + "/" + std::to_string(i), &t, scope);
            } else {
                Error(file, at, Str("unknown object member \"", key, "\""));
            }
        }
    }

    template <class T>
    bool ReadValue(const json& value, T& out, const std::string& file, const std::string& place) {
        FieldContext ctx = MakeContext(file, place);
        return FieldCodec<T>::Read(value, out, ctx);
    }

    FieldContext MakeContext(const std::string& file, const std::string& place) {
        FieldContext ctx;
        ctx.file = file;
        ctx.place = place;
        ctx.errors = &errors;
        return ctx;
    }

    // References are queued with the place being read; ctx outlives every call of its fields.
    void Arm(FieldContext& ctx, Transform* scope) {
        if (armedScope_ == scope && ctx.defer) return;
        armedScope_ = scope;
        ctx.defer = [this, scope, &ctx](const std::string& path, std::function<bool(GameObject*)> assign) {
            refs.push_back({scope, path, ctx.place, ctx.file, std::move(assign)});
        };
    }

    void AddComponent(const json& entry, const std::string& file, const std::string& place, GameObject& go,
                      Transform* scope) {
        if (!entry.is_object()) {
            Error(file, place, "a component entry must be a JSON object");
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Error(file, place, "a component entry needs a \"type\"");
            return;
        }
        std::string typeName = typeIt->get<std::string>();
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        if (!info) {
            Error(file, place + "/type", Str("unknown component type \"", typeName, "\""));
            return;
        }
        Component* c = go.Attach(info->create(), false);
        if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean()) c->SetEnabledBeforeAwake(en->get<bool>());
        FieldContext& ctx = fieldContext_;
        if (ctx.file != file) ctx.file = file;
        ctx.errors = &errors;
        Arm(ctx, scope);
        for (auto& [keyText, value] : entry.items()) {
            const std::string_view key = keyText;
            if (key == "type" || key == "enabled" || key == "comment") continue;
            auto f = info->fields.find(key);
            // The place is rebuilt in the same buffer for every field: no allocation once it is big enough.
            ctx.place.assign(place).append("/").append(key);
            if (f == info->fields.end()) {
                Error(file, ctx.place, Str("unknown field \"", key, "\" of ", typeName));
                continue;
            }
            f->second(*c, value, ctx);
        }
    }

    void ResolveRefs() {
        for (auto& r : refs) {
            GameObject* target = nullptr;
            if (r.path == "." || r.path == "/") {
                target = &r.scopeRoot->gameObject();
            } else if (Resources::IsSafeRelative(r.path) || r.path.rfind("../", 0) == 0) {
                Transform* t = r.scopeRoot ? r.scopeRoot->Find(r.path) : nullptr;
                if (t) target = &t->gameObject();
            }
            if (!target) {
                Error(r.file, r.place, Str("no object at path \"", r.path, "\" in this template"));
                continue;
            }
            if (!r.assign(target))
                Error(r.file, r.place, Str("the object at \"", r.path, "\" lacks the component this field needs"));
        }
    }
};
}  // namespace

TemplateLibrary::TemplateLibrary() { g_current = this; }
TemplateLibrary::~TemplateLibrary() {
    if (g_current == this) g_current = nullptr;
}
TemplateLibrary& TemplateLibrary::Current() { return *g_current; }

bool TemplateLibrary::Exists(std::string_view resourcePath) const {
    return cache_.count(resourcePath) > 0 || Resources::Exists(resourcePath, ".json");
}

std::shared_ptr<const json> TemplateLibrary::Load(std::string_view resourcePath, std::vector<std::string>& errors) {
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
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
        errors.push_back(Str("Template \"", resourcePath, "\" (", file->string(), "): not valid JSON at ",
                             LineColumn(*text, e.byte > 0 ? e.byte - 1 : 0), ": ", e.what()));
        return nullptr;
    }
    auto shared = std::make_shared<const json>(std::move(doc));
    cache_.emplace(std::string(resourcePath), shared);
    return shared;
}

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

GameObject* TemplateLibrary::Instantiate(std::string_view resourcePath, Transform* parent,
                                         std::optional<Vec3> position) {
    Builder b(*this);
    auto doc = Load(resourcePath, b.errors);
    GameObject* root = doc ? b.Build(doc, *doc, std::string(resourcePath), "", parent, nullptr) : nullptr;
    return Finish(b, root, position);
}

GameObject* TemplateLibrary::InstantiateTree(const json& tree, std::string_view sourceName, Transform* parent,
                                             std::optional<Vec3> position) {
    Builder b(*this);
    auto doc = std::make_shared<const json>(tree);
    GameObject* root = b.Build(doc, *doc, std::string(sourceName), "", parent, nullptr);
    return Finish(b, root, position);
}

GameObject* TemplateLibrary::Clone(const GameObject& original, Transform* parent) {
    if (!original.origin) {
        Log::Error(Str("Cannot copy \"", original.name(), "\": it was not made from a template"));
        return nullptr;
    }
    Builder b(*this);
    const TemplateOrigin& o = *original.origin;
    GameObject* root = b.Build(o.doc, *o.node, o.source, "", parent, nullptr);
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
        Builder b(*this);
        GameObject* root = b.Build(doc, (*objects)[i], std::string(resourcePath), "/objects/" + std::to_string(i),
                                   nullptr, nullptr);
        ok = Finish(b, root, std::nullopt) != nullptr && ok;
    }
    return ok;
}

std::vector<std::string> TemplateLibrary::Check(std::string_view resourcePath) {
    Builder b(*this);
    auto doc = Load(resourcePath, b.errors);
    GameObject* root = doc ? b.Build(doc, *doc, std::string(resourcePath), "", nullptr, nullptr) : nullptr;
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
