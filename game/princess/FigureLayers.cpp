/*
 * Turns a figure's part paths into nodes for a scene controller. The constructor finds the
 * figure's root once, and the later lookups search below it; without a root, Find returns null and
 * logs nothing more.
 */
#include "game/princess/FigureLayers.h"

#include "engine/core/Log.h"

#include <utility>

namespace game {

FigureLookup::FigureLookup(const engine::Node* canvas, Figure which, std::string ownerName)
    : figure(which), owner(std::move(ownerName)), rootPath("Canvas/" + FigureRoot(which)) {
    root = canvas ? canvas->Find(FigureRoot(which)) : nullptr;
    if (!root)
        engine::Log::Warning(owner + ": there is no princess figure '" + rootPath +
                             "' on the scene; her look is left out");
}

engine::Node* FigureLookup::Find(FigurePart part) const {
    if (!root) return nullptr;
    const std::string_view path = FigurePath(part, figure);
    engine::Node* node = path.empty() ? nullptr : root->Find(path);
    // An empty path, such as HairFrontMorph in the dress-up room, has nothing to print, so the
    // warning names the part's key instead.
    if (!node)
        engine::Log::Warning(owner + ": the princess figure has no layer '" + rootPath + "/" +
                             std::string(path.empty() ? FigurePartKey(part) : path) +
                             "'; that layer is left out");
    return node;
}

void FigureLookup::ResolveInto(Fields fields, FigureLayers& layers) const {
    for (const auto& [part, field] : fields) {
        Resolve(*field, part);
        // Set runs even when the field is still empty, so a null replaces whatever the set held
        // for that part.
        layers.Set(part, field->Get());
    }
    AddSkin(layers);
}

void FigureLookup::AddSkin(FigureLayers& layers) const {
    for (FigurePart skin :
         {FigurePart::Head, FigurePart::Neck, FigurePart::Body, FigurePart::Legs, FigurePart::MouthHolder})
        layers.Set(skin, Find(skin));
}

} // namespace game
