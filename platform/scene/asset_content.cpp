/*
 * Turns scene and prefab JSON into descriptions, and descriptions into live objects. Reading needs
 * no engine: a SceneReader checks the document and yields a SceneDesc or ObjectDesc, and prefabs,
 * the scene catalog and the texts are kept after a successful read. Building takes two passes that
 * share one BuildContext: BuildTree creates the objects and sets plain fields, then ResolvePending
 * sets the references, which may name objects created later in the first pass. Failures come back
 * as null or false with a message in error.
 */
#include "platform/scene/asset_content.h"

#include <functional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/scene/field_io.h"
#include "platform/scene/scene_reader.h"

namespace jb {
namespace {
using json = nlohmann::json;

// Prefab names are plain relative names: no way out of assets/prefabs.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '/' || name.find('\\') != std::string::npos)
        return false;
    std::stringstream ss(name);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // "enemies//spider" has an empty part and fails here. Dots are not in the allowed
        // characters below either, so a prefab name carries no extension; LoadPrefab appends
        // ".json" itself.
        if (part.empty() || part == "." || part == "..") return false;
        for (char ch : part)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' ||
                  ch == ' '))
                return false;
    }
    return true;
}

// Walks down one child name at a time and gives null at the first name that is missing. Empty
// parts are skipped, so "a//b" means "a/b" and an empty path gives the starting object.
GameObject* ChildByPath(GameObject* from, const std::string& path) {
    GameObject* cur = from;
    std::stringstream ss(path);
    std::string part;
    while (cur && std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        Transform* t = cur->transform().Find(part);
        cur = t ? &t->gameObject() : nullptr;
    }
    return cur;
}

// A reference field put aside by BuildTree until all objects of the build exist. "self" is the
// object that "." starts from and "scope" the one that "@" starts from.
struct Pending {
    Component* component;
    const FieldInfo* field;
    json value;
    GameObject* self;
    GameObject* scope;
};

// Working state of one BuildScene or BuildObject call; it must not outlive that call, since it
// holds references and raw object pointers.
struct BuildContext {
    BuildContext(Engine& e, AssetContent& c) : engine(e), content(c) {}
    Engine& engine;
    AssetContent& content;
    // Points at the caller's own vector, which is still growing during the first pass. It is
    // complete by the time ResolvePending searches it.
    const std::vector<GameObject*>* sceneRoots = nullptr;  // null: the live scene
    std::map<int, GameObject*> tiledIds;
    std::vector<Pending> pending;
};

// Finds an object by a path that begins at a root: "Canvas/Menu/Title" looks for a root "Canvas",
// then walks "Menu/Title" below it. If several roots share the name, the search goes on until one
// of them has the whole path.
GameObject* FindInScene(BuildContext& ctx, const std::string& path) {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto tryRoot = [&](GameObject* r) -> GameObject* {
        if (r->name() != first || r->destroyPending()) return nullptr;
        return rest.empty() ? r : ChildByPath(r, rest);
    };
    // While a scene is being built only its own roots count, so a "#" path cannot land on a
    // same-named object that lives outside it.
    if (ctx.sceneRoots) {
        for (GameObject* r : *ctx.sceneRoots)
            if (GameObject* g = tryRoot(r)) return g;
        return nullptr;
    }
    for (GameObject* r : ctx.engine.AllObjects())
        if (!r->transform().parent())
            if (GameObject* g = tryRoot(r)) return g;
    return nullptr;
}

// Maps a reference to an object: an integer goes through the Tiled ids, "@" and "." start at the
// scope and at the object itself, "#" starts at a scene root. Null references do not get here,
// because SetField answers them first; so a null result is a failure.
GameObject* Resolve(BuildContext& ctx, const Pending& p, const json& r, std::string* why) {
    GameObject* out = nullptr;
    if (r.is_number_integer()) {
        auto it = ctx.tiledIds.find(r.get<int>());
        out = it == ctx.tiledIds.end() ? nullptr : it->second;
    } else if (r.is_string()) {
        const std::string& s = r.get_ref<const std::string&>();
        if (s == "@")
            out = p.scope;
        else if (s == ".")
            out = p.self;
        else if (s.rfind("@/", 0) == 0)
            out = ChildByPath(p.scope, s.substr(2));
        else if (s.rfind("./", 0) == 0)
            out = ChildByPath(p.self, s.substr(2));
        else if (s.rfind("#", 0) == 0)
            out = FindInScene(ctx, s.substr(1));
    }
    if (!out && why) *why = "no object " + r.dump();
    return out;
}

// Creates the object, its components and then its children, depth first. Stops at the first plain
// field that cannot be set and returns null, with file, object and field in the message.
GameObject* BuildTree(BuildContext& ctx, const std::shared_ptr<const ObjectDesc>& d,
                      Transform* parent, GameObject* scope, std::string* error) {
    GameObject& go = ctx.engine.CreateObject(d->name, parent);
    go.setTag(d->tag);
    go.setLayer(d->layer);
    go.SetActive(d->active);
    go.transform().setLocalPosition(d->position);
    go.transform().setLocalEulerAngles(d->euler);
    go.transform().setLocalScale(d->scale);
    go.setSource(d);
    // Zero means the object has no Tiled id, so it is not recorded.
    if (d->tiledId) ctx.tiledIds[d->tiledId] = &go;
    // A prefab's root opens a new scope for everything below it. With a prefab "gun" nested in
    // "tank", "@/Barrel" inside the gun starts at the gun's root, not at the tank's. The top
    // object of a build is its own scope.
    GameObject* myScope = d->prefabRoot || !scope ? &go : scope;
    for (const ComponentDesc& cd : d->components) {
        std::unique_ptr<Component> c = cd.type->create();
        c->setEnabled(cd.enabled);
        Component& comp = ctx.engine.AttachComponent(go, std::move(c));
        for (auto& [fname, value] : cd.fields.items()) {
            const FieldInfo* f = cd.type->FindField(fname);
            if (!f) continue;  // checked when read
            // The target may not exist yet, for example when the first root refers to the last
            // one, so the value waits for ResolvePending.
            if (IsReferenceKind(f->kind)) {
                ctx.pending.push_back({&comp, f, value, &go, myScope});
                continue;
            }
            std::string why;
            if (!SetField(comp, *f, value, nullptr, &why)) {
                if (error)
                    *error = d->file + ": object '" + ObjectPath(go) + "': field '" +
                             cd.type->name + "." + fname + "': " + why;
                return nullptr;
            }
        }
    }
    for (const auto& ch : d->children)
        if (!BuildTree(ctx, ch, &go.transform(), myScope, error)) return nullptr;
    return &go;
}

// Second pass, to be run once all trees of the build stand. Each entry gets its own resolver,
// because "." and "@" mean something different for each object.
bool ResolvePending(BuildContext& ctx, std::string* error) {
    for (const Pending& p : ctx.pending) {
        RefResolver refs;
        refs.object = [&](const json& r, std::string* why) { return Resolve(ctx, p, r, why); };
        // A template comes either from a prefab ("prefab:enemies/spider" loads "enemies/spider")
        // or from an object in the build. In the second case it is the description that object was
        // built from, not its present state.
        refs.templ = [&](const json& r, std::string* why) -> Template {
            if (r.is_string() && r.get<std::string>().rfind("prefab:", 0) == 0)
                return ctx.content.PrefabTemplate(r.get<std::string>().substr(7), why);
            GameObject* go = Resolve(ctx, p, r, why);
            return go ? Template(go->source()) : Template();
        };
        std::string why;
        if (!SetField(*p.component, *p.field, p.value, &refs, &why)) {
            if (error) {
                const ObjectDesc* d = p.self->source().get();
                *error = (d ? d->file : std::string("?")) + ": object '" + ObjectPath(*p.self) +
                         "': field '" + p.component->typeName() + "." + p.field->name + "': " + why;
            }
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Template::name() const {
    return desc_ ? desc_->name : std::string();
}

AssetContent::AssetContent(std::filesystem::path assetsRoot,
                           std::shared_ptr<const ComponentRegistry> registry)
    : root_(std::move(assetsRoot)), registry_(std::move(registry)) {}

// The read flag is set before loading, so a broken file is not read again; its message is stored
// and given to every later caller. An empty textsError_ counts as success, so a failed Load has to
// leave a message there.
const TextCatalog* AssetContent::LoadTexts(std::string* error) {
    if (!textsRead_) {
        textsRead_ = true;
        if (!texts_.Load((root_ / "texts.json").string(), &textsError_)) texts_ = TextCatalog();
    }
    if (!textsError_.empty()) {
        if (error) *error = textsError_;
        return nullptr;
    }
    return &texts_;
}

const TextCatalog* AssetContent::texts() {
    std::string error;
    const TextCatalog* t = LoadTexts(&error);
    if (!t && !textsLogged_) {
        textsLogged_ = true;
        Log::Error("Texts not loaded: " + error);
    }
    return t;
}

// Only a complete read sets catalogLoaded_. After a failure the next call reads the file again,
// unlike LoadTexts.
bool AssetContent::LoadCatalog(std::string* error) {
    if (catalogLoaded_) return true;
    std::string path = (root_ / "scenes" / "catalog.json").string();
    json doc;
    if (!ReadJsonFile(path, doc, error)) return false;
    if (!doc.is_object() || doc.value("version", 0) != kDataVersion || !doc.contains("scenes") ||
        !doc["scenes"].is_array()) {
        if (error)
            *error = path + ": expected {\"version\": 1, \"scenes\": [{\"index\", \"file\"}]}";
        return false;
    }
    for (const json& s : doc["scenes"]) {
        if (!s.is_object() || !s.contains("index") || !s["index"].is_number_integer() ||
            !s.contains("file") || !s["file"].is_string() ||
            !SafeName(std::filesystem::path(s["file"].get<std::string>()).stem().string())) {
            if (error) *error = path + ": bad scene entry " + s.dump();
            return false;
        }
        // If an index appears twice, the later entry replaces the earlier one.
        catalog_[s["index"].get<int>()] = root_ / "scenes" / s["file"].get<std::string>();
    }
    catalogLoaded_ = true;
    return true;
}

// An empty path is the failure value, and PrepareScene tests for it.
std::filesystem::path AssetContent::SceneFile(int buildIndex, std::string* error) {
    if (!LoadCatalog(error)) return {};
    auto it = catalog_.find(buildIndex);
    if (it == catalog_.end()) {
        if (error) *error = "no scene with build index " + std::to_string(buildIndex);
        return {};
    }
    return it->second;
}

// Searches the catalog as it stands and does not load it, so a scene given by path yields -1 until
// something has called LoadCatalog. The error_code overload makes a missing file a mismatch
// instead of an exception.
int AssetContent::BuildIndexOf(const SceneRef& scene) const {
    if (scene.buildIndex >= 0) return scene.buildIndex;
    std::error_code ec;
    for (const auto& [i, p] : catalog_)
        if (std::filesystem::equivalent(p, scene.path, ec)) return i;
    return -1;
}

std::shared_ptr<const ObjectDesc> AssetContent::LoadPrefab(const std::string& name,
                                                           std::string* error) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    if (!SafeName(name)) {
        if (error) *error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    // Catches a load that re-enters itself: if A contains B and B contains A, the second request
    // for A finds its name still in the set.
    if (loadingPrefabs_.count(name)) {
        if (error) *error = "prefab '" + name + "' contains itself";
        return nullptr;
    }
    std::string path = (root_ / "prefabs" / (name + ".json")).string();
    json doc;
    if (!ReadJsonFile(path, doc, error)) return nullptr;
    loadingPrefabs_.insert(name);
    SceneReader reader(*this, path);
    std::shared_ptr<ObjectDesc> d;
    // An exception must not skip the erase below, or every later load of this prefab would report
    // that it contains itself.
    try {
        d = reader.ReadPrefab(doc, error);
    } catch (const std::exception& e) {
        if (error) *error = path + ": " + kUncheckedData + " (" + e.what() + ")";
    }
    loadingPrefabs_.erase(name);
    if (!d) return nullptr;
    // A prefab with no name of its own takes the last part of its file name, so "enemies/spider"
    // becomes "spider". This has to happen before caching, as the cache hands out const
    // descriptions.
    if (d->name.empty() || d->name == "Object")
        d->name = std::filesystem::path(name).filename().string();
    prefabs_[name] = d;
    return d;
}

Template AssetContent::PrefabTemplate(const std::string& name, std::string* error) {
    auto d = LoadPrefab(name, error);
    return d ? Template(d) : Template();
}

// The file name picks the reader and appears in messages; the file is not opened here. References
// are checked last, when the whole description is there to check against.
std::shared_ptr<SceneDesc> AssetContent::PrepareSceneFromJson(const json& doc,
                                                              const std::string& file,
                                                              std::string* error) {
    SceneReader reader(*this, file);
    std::shared_ptr<SceneDesc> desc;
    // The reader checks every value it uses; this only keeps a slip there from ending the game.
    try {
        desc = std::filesystem::path(file).extension() == ".tmj" ? reader.ReadTiledMap(doc, error)
                                                                 : reader.ReadJsonScene(doc, error);
        if (desc && !reader.CheckReferences(*desc, error)) desc = nullptr;
    } catch (const std::exception& e) {
        if (error) *error = file + ": " + kUncheckedData + " (" + e.what() + ")";
        desc = nullptr;
    }
    return desc;
}

// Unlike LoadPrefab, this neither caches the result nor fills in a default name.
std::shared_ptr<const ObjectDesc> AssetContent::ReadPrefabFromJson(const json& doc,
                                                                   const std::string& file,
                                                                   std::string* error) {
    SceneReader reader(*this, file);
    try {
        return reader.ReadPrefab(doc, error);
    } catch (const std::exception& e) {
        if (error) *error = file + ": " + kUncheckedData + " (" + e.what() + ")";
        return nullptr;
    }
}

// A non-empty path wins over the build index when choosing the file.
std::shared_ptr<const SceneDesc> AssetContent::PrepareScene(const SceneRef& scene,
                                                            std::string* error) {
    std::filesystem::path file =
        scene.path.empty() ? SceneFile(scene.buildIndex, error) : std::filesystem::path(scene.path);
    if (file.empty()) return nullptr;
    json doc;
    if (!ReadJsonFile(file.string(), doc, error)) return nullptr;
    std::shared_ptr<SceneDesc> desc = PrepareSceneFromJson(doc, file.string(), error);
    if (!desc) return nullptr;
    desc->buildIndex = scene.buildIndex >= 0 ? scene.buildIndex : BuildIndexOf(scene);
    return desc;
}

// On failure everything in roots is destroyed and the list cleared, so pass it in empty.
bool AssetContent::BuildScene(Engine& engine, const SceneDesc& scene,
                              std::vector<GameObject*>& roots, std::string* error) {
    BuildContext ctx(engine, *this);
    ctx.sceneRoots = &roots;
    for (const auto& r : scene.roots) {
        GameObject* go = BuildTree(ctx, r, nullptr, nullptr, error);
        if (!go) {
            for (GameObject* g : roots) engine.Destroy(g);
            roots.clear();
            return false;
        }
        roots.push_back(go);
    }
    // Runs after the last root is built, so any root can refer to any other.
    if (!ResolvePending(ctx, error)) {
        for (GameObject* g : roots) engine.Destroy(g);
        roots.clear();
        return false;
    }
    return true;
}

// Leaves sceneRoots null, so "#" paths search the engine's live objects. The new object is its own
// scope even when it is placed under a parent.
GameObject* AssetContent::BuildObject(Engine& engine, const std::shared_ptr<const ObjectDesc>& desc,
                                      Transform* parent, std::string* error) {
    BuildContext ctx(engine, *this);
    GameObject* go = BuildTree(ctx, desc, parent, nullptr, error);
    if (!go) return nullptr;
    if (!ResolvePending(ctx, error)) {
        engine.Destroy(go);
        return nullptr;
    }
    return go;
}

}  // namespace jb
