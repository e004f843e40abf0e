#pragma once
// A loaded scene: a name and its root nodes. The engine keeps the active scene and a persistent
// scene that holds the nodes kept across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
    Node* AddRoot(std::string rootName);
    /// Takes a node (without parent) as a new root; its lifecycle starts when the scene is live.
    Node* AdoptRoot(std::unique_ptr<Node> node);
    Node* FindRoot(std::string_view rootName) const;
    /// A live scene is part of the running game: its nodes get lifecycle calls.
    bool IsLive() const { return live; }

private:
    friend class Engine;
    friend class Node;
    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
    bool live = false;
};

} // namespace engine
