#pragma once
// Scene and prefab files (JSON under content/).
//
//   scene file:  { "generatedBy": "tools/content/make_scenes.py", "roots": [ NODE, ... ] }
//   prefab file: NODE (its root may carry "generatedBy" too)
// "generatedBy" (optional) names the script that writes the file: such a file is regenerated, never
// edited by hand.
//   NODE:        { "name": "Play", "active": true,
//                  "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//                            "pos": [0, -300], "size": [420, 160] },       (or "stretch": true)
//                  "position": [x, y], "rotation": degrees, "scale": [sx, sy],
//                  "components": [ { "type": "Image", "sprite": "art/ui/play.svg" }, ... ],
//                  "children": [ NODE, ... ] }
//   prefab instance, in place of a NODE:
//                { "prefab": "prefabs/princess.prefab.json", "name": ..., "active": ..., "rect": ...,
//                  "components": [ extra components ],
//                  "overrides": { "AnimationHolder/Legs": { "active": false, "name": "...",
//                                   "parent": "AnimationHolder", "siblingIndex": 0,
//                                   "components": { "Image": { ... } }, "children": [ NODE, ... ] } },
//                  "children": [ extra children ] }
// Node references in fields are slash paths: in a scene file from a root of the scene
// ("Canvas/PopUps/PopUpRate"), in a prefab file from the prefab's root ("." is the root itself).
// Loading checks every component type, field, method, node path and asset, and reports each fault
// as "file: node path: Type.field: what is wrong"; the rest of the file still loads.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;

struct LoadReport {
    std::vector<std::string> faults;
    bool Ok() const { return faults.empty(); }
    /// Logs every fault as an error line.
    void Log() const;
};

class SceneFile {
public:
    /// The key naming the script that writes a scene or prefab file.
    static constexpr const char* kGeneratedByKey = "generatedBy";

    /// Builds the scene in `relativePath` (not yet live). Null when the file is missing or not JSON.
    static std::unique_ptr<Scene> Load(const std::string& relativePath, const std::string& sceneName,
                                       LoadReport& report);
    static std::unique_ptr<Scene> FromJson(const nlohmann::json& doc, const std::string& fileLabel,
                                           const std::string& sceneName, LoadReport& report);
    /// Builds a detached prefab tree (its components are made but never woken).
    static std::unique_ptr<Node> LoadPrefab(const std::string& relativePath, LoadReport& report);
    static std::unique_ptr<Node> PrefabFromJson(const nlohmann::json& doc, const std::string& fileLabel,
                                                LoadReport& report);
};

/// A cache of prefab templates by path; instances are deep copies of the template.
class Prefabs {
public:
    /// The template for `path`, loading it on first use; null (with the faults logged) on failure.
    static const Node* Template(const std::string& path);
    /// A copy of the prefab under `parent` in local space (see Engine::Instantiate).
    static Node* Instantiate(const std::string& path, Node* parent);
    static void ClearCache();
};

} // namespace engine
