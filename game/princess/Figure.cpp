/*
 * Builds the chain of nodes down to one figure part, reusing those already there, so parts added
 * under one root share their common ancestors.
 */
#include "game/princess/Figure.h"

namespace game {

engine::Node* AddFigurePart(engine::Node* root, FigurePart part, Figure figure) {
    std::string_view path = FigurePath(part, figure);
    if (!root || path.empty()) return nullptr;
    engine::Node* node = root;
    while (!path.empty()) {
        // Without a slash the whole rest is the last name, and the emptied path ends the loop.
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::Node* child = node->FindChild(name);
        node = child ? child : node->AddChild(std::string(name));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

} // namespace game
