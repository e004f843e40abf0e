/*
 * Turns scene and prefab JSON into node trees, gathering faults with their place instead of
 * stopping at the first. A FileReader walks the document recursively, builds each node with its
 * placement and components, then applies overrides and adds children; its node path, component and
 * field stack say where it is at the moment. References to other nodes are queued while reading
 * and looked up once the whole tree stands. A node that names a prefab asks the cache for a
 * template, which may load another file through a reader of its own, and receives a clone.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

using nlohmann::json;

void LoadReport::Log() const {
    for (const auto& f : faults)
        engine::Log::Error(f);
}

namespace {

/// Reads one file, collecting faults with their place, and resolves node paths at the end.
class FileReader final : public ReadContext {
public:
    FileReader(std::string file, LoadReport& report) : file(std::move(file)), report(report) {}

    Scene* scene = nullptr;     // scene files: paths start with a root name
    Node* prefabRoot = nullptr; // prefab files: paths start at the prefab root
    bool prefabFile = false;    // the root node of a prefab file may name its generator

    // While queued paths are resolved the reader has left the place they came from, so the place
    // noted then is used instead of Where().
    void Fault(std::string_view message) override {
        report.faults.push_back((resolvingWhere.empty() ? Where() : resolvingWhere) + ": " +
                                std::string(message));
    }
    void CheckAsset(std::string_view path) override {
        if (!Exists(path)) Fault("asset " + std::string(path) + " not found");
    }
    void CheckPrefab(std::string_view path) override {
        if (!Exists(path)) Fault("prefab " + std::string(path) + " not found");
    }
    // The target may stand further down the file, so the path waits with its place until
    // ResolveAll.
    void ResolveNode(std::string path, std::function<void(Node*)> assign) override {
        pending.push_back({std::move(path), Where(), std::move(assign)});
    }

    /// Whether a content file exists, asking the file system once per path and file read (a
    /// scene names the same few pictures on hundreds of nodes).
    bool Exists(std::string_view path) {
        auto it = existing.find(path);
        if (it == existing.end()) it = existing.emplace(std::string(path), Content::Exists(path)).first;
        return it->second;
    }
    void PushField(std::string_view name) override { fields.emplace_back(name); }
    void PopField() override { fields.pop_back(); }
    Node* OwnerNode() const override { return owner; }

    // Builds the place from the reader's state: file "a.json", node "Hud/Icon", component "Image"
    // and fields "frames" and "[2]" give "a.json: Hud/Icon: Image.frames[2]". Fields show only
    // under a component, which is why ReadRect poses as one.
    std::string Where() const {
        std::string w;
        w.reserve(file.size() + nodePath.size() + component.size() + 32);
        w += file;
        if (!nodePath.empty()) w.append(": ").append(nodePath);
        if (!component.empty()) {
            w.append(": ").append(component);
            for (const auto& f : fields) {
                if (!f.empty() && f[0] != '[' && f[0] != '.') w += '.';
                w += f;
            }
        }
        return w;
    }

    // Needs the finished tree: the roots must be adopted into the scene, or the prefab root set,
    // before Lookup can find anything. A path that leads nowhere becomes a fault and its assign is
    // not called.
    void ResolveAll() {
        for (auto& p : pending) {
            resolvingWhere = p.where;
            Node* n = Lookup(p.path);
            if (!n)
                Fault("node path \"" + p.path + "\" not found");
            else
                p.assign(n);
        }
        resolvingWhere.clear();
        pending.clear();
    }

    Node* Lookup(std::string_view path) const {
        if (prefabRoot) return prefabRoot->Find(path);
        if (!scene) return nullptr;
        // "Hud/Bar/Fill" splits into the root "Hud" and "Bar/Fill" below it; without a slash the
        // whole path is the root's name.
        const std::size_t slash = path.find('/');
        Node* root = scene->FindRoot(path.substr(0, slash));
        if (!root) return nullptr;
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    }

    std::unique_ptr<Node> BuildNode(const json& j, const std::string& parentPath);
    // A level of nodes takes two levels of JSON, the node's object and its "children" list, so 256
    // levels of document hold at most 128 of nodes.
    static constexpr int kMostNodeDepth = ContentJson::kMostDepth / 2;

    std::string file;
    LoadReport& report;
    std::string nodePath;
    std::string component;
    std::vector<std::string> fields;
    Node* owner = nullptr; // the node of the component whose fields are being read

private:
    struct Pending {
        std::string path;
        std::string where;
        std::function<void(Node*)> assign;
    };
    bool ReadPlacement(Node& node, const json& j, std::string_view key);
    void ReadRect(Node& node, const json& r);
    void ReadComponentFields(Component& c, const json& j, bool skipType);
    void ReadComponents(Node& node, const json& list);
    void ApplyOverride(Node& instanceRoot, const std::string& path, const json& o);

    std::unique_ptr<Node> BuildNodeHere(const json& j, const std::string& parentPath);

    std::vector<Pending> pending;
    std::string resolvingWhere;
    int depth = 0;
    std::map<std::string, bool, std::less<>> existing;
};

// Positions, sizes, turns and scales further out than this are no layout but a typing slip or a
// hostile file; kept, they overflow the integer pixel sizes every picture is drawn at.
constexpr float kFarthest = 1e6f;

// Reports a value out of range and carries on with the nearest limit: 5e6 is recorded as a fault
// and becomes 1e6.
float Clamped(FileReader& r, float v) {
    if (std::fabs(v) <= kFarthest) return v;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    r.Fault(std::string("value ") + text + " is far out of range (at most 1e6 either way)");
    return std::clamp(v, -kFarthest, kFarthest);
}

Vec2 ReadVec2(FileReader& r, const json& j, Vec2 fallback) {
    Vec2 v = fallback;
    FieldCodec<Vec2>::Read(v, j, r);
    return {Clamped(r, v.x), Clamped(r, v.y)};
}

void FileReader::ReadRect(Node& node, const json& r) {
    node.SetHasRect(true);
    RectData& rect = node.EditRect();
    if (!r.is_object()) {
        Fault("\"rect\" must be an object");
        return;
    }
    // The reader's component name is borrowed so that faults read "rect.pos", and put back
    // afterwards.
    const std::string saved = component;
    component = "rect";
    // The JSON library keeps object keys sorted, not in file order, and the results rest on it:
    // "anchor" is read before "anchorMax" and "anchorMin", which can then refine it, and "stretch"
    // comes after "size" and sets it back to zero.
    for (auto it = r.begin(); it != r.end(); ++it) {
        fields.push_back(it.key());
        const std::string& k = it.key();
        if (k == "anchorMin")
            rect.anchorMin = ReadVec2(*this, *it, rect.anchorMin);
        else if (k == "anchorMax")
            rect.anchorMax = ReadVec2(*this, *it, rect.anchorMax);
        else if (k == "anchor")
            rect.anchorMin = rect.anchorMax = ReadVec2(*this, *it, rect.anchorMin);
        else if (k == "pivot")
            rect.pivot = ReadVec2(*this, *it, rect.pivot);
        else if (k == "pos")
            rect.anchoredPosition = ReadVec2(*this, *it, rect.anchoredPosition);
        else if (k == "size")
            rect.sizeDelta = ReadVec2(*this, *it, rect.sizeDelta);
        else if (k == "stretch") {
            bool stretch = false;
            FieldCodec<bool>::Read(stretch, *it, *this);
            if (stretch) {
                // Anchors on the parent's opposite corners with nothing added to the size; pivot
                // and position are kept.
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 1};
                rect.sizeDelta = {0, 0};
            }
        } else
            Fault("unknown rectangle key");
        fields.pop_back();
    }
    component = saved;
}

// Reads the keys that a node and an override have in common. False means the key is not one of
// these and the caller should try its own; a known key with a bad value gives a fault and still
// returns true.
bool FileReader::ReadPlacement(Node& node, const json& j, std::string_view key) {
    const json& v = j;
    if (key == "active") {
        bool a = true;
        FieldCodec<bool>::Read(a, v, *this);
        node.SetActive(a);
    } else if (key == "rect") {
        ReadRect(node, v);
    } else if (key == "position") {
        node.SetLocalPosition(ReadVec2(*this, v, node.LocalPosition()));
    } else if (key == "rotation") {
        float r = node.LocalRotation();
        FieldCodec<float>::Read(r, v, *this);
        node.SetLocalRotation(Clamped(*this, r));
    } else if (key == "scale") {
        if (v.is_number()) {
            const float s = Clamped(*this, v.get<float>());
            node.SetLocalScale({s, s});
        } else
            node.SetLocalScale(ReadVec2(*this, v, node.LocalScale()));
    } else if (key == "name") {
        if (v.is_string())
            node.SetName(v.get<std::string>());
        else
            Fault("\"name\" must be a text");
    } else {
        return false;
    }
    return true;
}

// Hands each key to the reader that the type's reflection data names for it. In a component list
// "type" chose the class and is skipped; in an override the type is the map key, so a "type" there
// is looked up as a field.
void FileReader::ReadComponentFields(Component& c, const json& j, bool skipType) {
    const TypeInfo& type = c.Type();
    // Lets a field's reader ask through OwnerNode which node it belongs to; cleared again once the
    // fields are done.
    owner = c.GetNode();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (skipType && it.key() == "type") continue;
        fields.push_back(it.key());
        if (const FieldInfo* f = type.FindField(it.key())) {
            f->read(c, *it, *this);
        } else if (it.key() == "enabled") {
            // Every component can start disabled; a type with its own "enabled" field reads it above.
            bool on = c.Enabled();
            FieldCodec<bool>::Read(on, *it, *this);
            c.SetEnabled(on);
        } else {
            Fault("unknown field");
        }
        fields.pop_back();
    }
    owner = nullptr;
}

// Adds components in list order. An entry without a known type is reported and passed over, and
// the rest are still read.
void FileReader::ReadComponents(Node& node, const json& list) {
    if (!list.is_array()) {
        Fault("\"components\" must be a list");
        return;
    }
    for (const json& cj : list) {
        const json* typeName = JsonMember(cj, "type");
        if (!typeName || !typeName->is_string()) {
            Fault("a component needs a \"type\"");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
        if (!type) {
            Fault("unknown component type \"" + typeName->get<std::string>() + "\"");
            continue;
        }
        // The tree is detached while it is read, so nothing wakes before the scene is complete.
        Component* raw = node.AddComponent(*type);
        component = type->name;
        ReadComponentFields(*raw, cj, true);
        component.clear();
    }
}

// Changes one node of a cloned prefab. The path is looked up from the instance's root in the tree
// as earlier overrides left it, so a rename or move there can change what later paths find.
void FileReader::ApplyOverride(Node& instanceRoot, const std::string& path, const json& o) {
    Node* target = instanceRoot.Find(path);
    const std::string saved = nodePath;
    // For the instance "Hud/Card", the path "Panel/Icon" makes faults read "Hud/Card/Panel/Icon".
    // The old path has to be put back on each way out, as the next override builds on it.
    nodePath = saved + (path.empty() || path == "." ? "" : "/" + path);
    if (!target) {
        Fault("override of a node that the prefab does not have");
        nodePath = saved;
        return;
    }
    if (!o.is_object()) {
        Fault("an override must be an object");
        nodePath = saved;
        return;
    }
    // Sorted keys matter here too: "addComponents" runs before "components", which may then set
    // fields on a new one, and "parent" runs before "position", "rect" and "siblingIndex", so
    // those apply under the new parent.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& k = it.key();
        if (ReadPlacement(*target, *it, k)) continue;
        if (k == "parent") {
            Node* newParent = it->is_string() ? instanceRoot.Find(it->get<std::string>()) : nullptr;
            if (!newParent)
                Fault("\"parent\" names no node of the prefab");
            else
                target->SetParent(newParent, true); // it stays where it was drawn
        } else if (k == "components") {
            if (!it->is_object()) {
                Fault("override \"components\" must map type names to fields");
                continue;
            }
            for (auto ct = it->begin(); ct != it->end(); ++ct) {
                const TypeInfo* type = TypeRegistry::Find(ct.key());
                Component* c = type ? target->GetComponent(*type) : nullptr;
                if (!c) {
                    Fault("override of a " + ct.key() + " that the node does not have");
                    continue;
                }
                component = type->name;
                if (ct->is_object())
                    ReadComponentFields(*c, *ct, false);
                else
                    Fault("component override must be an object");
                component.clear();
            }
        } else if (k == "siblingIndex") {
            int index = target->SiblingIndex();
            FieldCodec<int>::Read(index, *it, *this);
            target->SetSiblingIndex(index);
        } else if (k == "children") {
            if (!it->is_array()) {
                Fault("\"children\" must be a list");
                continue;
            }
            // BuildNode leaves nodePath at the child it read, so this node's path is kept aside.
            const std::string here = nodePath;
            for (const json& cj : *it)
                if (auto child = BuildNode(cj, here)) target->AdoptChild(std::move(child));
            nodePath = here;
        } else if (k == "addComponents") {
            ReadComponents(*target, *it);
        } else {
            Fault("unknown override key \"" + k + "\"");
        }
    }
    nodePath = saved;
}

std::unique_ptr<Node> FileReader::BuildNode(const json& j, const std::string& parentPath) {
    // A document made in code has not been through the reader's depth limit: the tree is held to
    // one too, so that no recursive walk after it runs out of stack.
    if (depth >= kMostNodeDepth) {
        nodePath = parentPath;
        Fault("nodes nested deeper than " + std::to_string(kMostNodeDepth) + " levels");
        return nullptr;
    }
    ++depth;
    std::unique_ptr<Node> built = BuildNodeHere(j, parentPath);
    --depth;
    return built;
}

// Makes the node first, as a clone or new, then goes through its keys. Only a value that is not an
// object gives null here; a missing name or prefab gets a placeholder node, so the tree below it
// is still read and its faults are found too.
std::unique_ptr<Node> FileReader::BuildNodeHere(const json& j, const std::string& parentPath) {
    if (!j.is_object()) {
        nodePath = parentPath;
        Fault("a node must be an object");
        return nullptr;
    }
    std::unique_ptr<Node> node;
    const json* prefab = JsonMember(j, "prefab");
    const json* name = JsonMember(j, "name");
    const std::string nodeName = name && name->is_string() ? name->get<std::string>() : std::string();
    nodePath = parentPath.empty() ? nodeName : parentPath + "/" + nodeName;

    if (prefab) {
        const std::string path = prefab->is_string() ? prefab->get<std::string>() : std::string();
        // May load another file, whose own faults are logged by the cache; this report gets the
        // one line below when no template comes back.
        const Node* tmpl = path.empty() ? nullptr : Prefabs::Template(path);
        if (!tmpl) {
            Fault("prefab \"" + path + "\" could not be loaded");
            node = std::make_unique<Node>(nodeName.empty() ? "MissingPrefab" : nodeName);
        } else {
            // The template is shared by later instances, so the new name and the overrides go to a
            // clone.
            node = CloneTree(*tmpl);
            if (!nodeName.empty()) node->SetName(nodeName);
        }
        // An unnamed instance takes the template's name, so the path is built again from the name
        // the node ended up with.
        nodePath = parentPath.empty() ? node->Name() : parentPath + "/" + node->Name();
    } else {
        if (nodeName.empty()) Fault("a node needs a \"name\"");
        node = std::make_unique<Node>(nodeName.empty() ? "Node" : nodeName);
    }

    // Set aside until the other keys are read. Overrides go first and so see the prefab's own
    // nodes; the children of this instance are added after them, which sorted keys alone would
    // turn round.
    const json* overrides = nullptr;
    const json* children = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "prefab" || k == "name") continue;
        // Accepted on the root of a prefab file alone; on a deeper node or a scene's root it falls
        // through to the unknown key fault.
        if (k == SceneFile::kGeneratedByKey && prefabFile && parentPath.empty()) {
            if (!it->is_string()) Fault("\"generatedBy\" names the script that writes this file");
            continue;
        }
        if (ReadPlacement(*node, *it, k)) continue;
        if (k == "components")
            ReadComponents(*node, *it);
        else if (k == "children")
            children = &*it;
        else if (k == "overrides")
            overrides = &*it;
        else
            Fault("unknown node key \"" + k + "\"");
    }
    // Building children and overrides moves nodePath, so later steps go by this copy.
    const std::string myPath = nodePath;
    if (overrides) {
        if (!prefab)
            Fault("\"overrides\" belong to prefab instances");
        else if (!overrides->is_object())
            Fault("\"overrides\" must map paths to changes");
        else
            for (auto it = overrides->begin(); it != overrides->end(); ++it)
                ApplyOverride(*node, it.key(), *it);
        nodePath = myPath;
    }
    if (children) {
        if (!children->is_array()) {
            Fault("\"children\" must be a list");
        } else {
            for (const json& cj : *children) {
                std::unique_ptr<Node> child = BuildNode(cj, myPath);
                if (child) node->AdoptChild(std::move(child));
            }
        }
    }
    nodePath = myPath;
    return node;
}

// The ok flag tells failure from content: a file that holds just null parses into the same empty
// value that a failed read returns.
json ParseFile(const std::string& relativePath, LoadReport& report, bool& ok) {
    ok = false;
    auto text = Content::ReadText(relativePath);
    if (!text) {
        report.faults.push_back(relativePath + ": file not found");
        return {};
    }
    ContentJsonFault fault;
    std::optional<json> doc = ContentJson::Parse(*text, fault);
    if (!doc) {
        report.faults.push_back(relativePath + ": " + fault.Describe());
        return {};
    }
    ok = true;
    return std::move(*doc);
}

std::set<std::string>& PrefabsLoading() {
    static std::set<std::string> loading;
    return loading;
}

} // namespace

// Gives a scene back even when there were faults, down to an empty one when "roots" is missing, so
// the caller has to look at the report to know whether it is whole.
std::unique_ptr<Scene> SceneFile::FromJson(const json& doc, const std::string& fileLabel,
                                           const std::string& sceneName, LoadReport& report) {
    auto scene = std::make_unique<Scene>(sceneName);
    FileReader reader(fileLabel, report);
    reader.scene = scene.get();
    const json* roots = JsonMember(doc, "roots");
    if (!roots || !roots->is_array()) {
        reader.Fault("a scene file needs a \"roots\" list");
        return scene;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "roots") continue;
        if (it.key() == SceneFile::kGeneratedByKey) {
            if (!it->is_string()) reader.Fault("\"generatedBy\" names the script that writes this file");
            continue;
        }
        reader.Fault("unknown scene key \"" + it.key() + "\"");
    }
    for (const json& r : *roots)
        if (auto node = reader.BuildNode(r, "")) scene->AdoptRoot(std::move(node));
    reader.nodePath.clear();
    reader.ResolveAll();
    return scene;
}

std::unique_ptr<Scene> SceneFile::Load(const std::string& relativePath, const std::string& sceneName,
                                       LoadReport& report) {
    bool ok = false;
    json doc = ParseFile(relativePath, report, ok);
    if (!ok) return nullptr;
    return FromJson(doc, relativePath, sceneName, report);
}

std::unique_ptr<Node> SceneFile::PrefabFromJson(const json& doc, const std::string& fileLabel,
                                                LoadReport& report) {
    FileReader reader(fileLabel, report);
    reader.prefabFile = true;
    std::unique_ptr<Node> root = reader.BuildNode(doc, "");
    if (!root) return nullptr;
    reader.prefabRoot = root.get();
    reader.nodePath.clear();
    reader.ResolveAll();
    return root;
}

std::unique_ptr<Node> SceneFile::LoadPrefab(const std::string& relativePath, LoadReport& report) {
    // A nested prefab comes back here through Prefabs::Template, which caches a template only
    // after loading it. If A holds B and B holds A, the second A finds itself in the set and
    // returns null, and B gets a placeholder node; without this the two would load each other
    // until the stack ran out.
    if (PrefabsLoading().count(relativePath)) {
        report.faults.push_back(relativePath + ": the prefab contains itself");
        return nullptr;
    }
    bool ok = false;
    json doc = ParseFile(relativePath, report, ok);
    if (!ok) return nullptr;
    PrefabsLoading().insert(relativePath);
    auto root = PrefabFromJson(doc, relativePath, report);
    PrefabsLoading().erase(relativePath);
    return root;
}

namespace {
// Never destroyed: the cache may be made before the first node is (the table every object is
// listed in), and a cache that went after that table at exit would unlist its nodes from a table
// already gone. The game empties it at shutdown (ClearCache); at exit it is simply left.
std::map<std::string, std::unique_ptr<Node>>& PrefabCache() {
    static auto* cache = new std::map<std::string, std::unique_ptr<Node>>;
    return *cache;
}
} // namespace

// The pointer belongs to the cache and is good until ClearCache. A file that gives no node is not
// remembered, so a further request reads it and logs its faults again; a template with lesser
// faults is kept, and those are logged just on the load.
const Node* Prefabs::Template(const std::string& path) {
    auto& cache = PrefabCache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    LoadReport report;
    auto root = SceneFile::LoadPrefab(path, report);
    report.Log();
    if (!root) return nullptr;
    Node* raw = root.get();
    cache[path] = std::move(root);
    return raw;
}

Node* Prefabs::Instantiate(const std::string& path, Node* parent) {
    const Node* tmpl = Template(path);
    if (!tmpl) return nullptr;
    return Engine::Get().Instantiate(*tmpl, parent);
}

// Pointers handed out by Template are dead after this; the next request reads the files anew.
void Prefabs::ClearCache() {
    PrefabCache().clear();
}

} // namespace engine
