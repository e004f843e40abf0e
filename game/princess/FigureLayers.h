#pragma once
// The layers of one princess figure that a scene's controller works on, by part. A controller keeps
// the layers it names in fields of its own (a field filled in the editor wins over the path); at
// scene start FigureLookup fills each empty field from the figure's path and warns once about a
// part the figure lacks, and the controller hands the set to the look loader.

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/princess/Figure.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class FigureLayers {
public:
    void Set(FigurePart part, engine::Node* node) { layers[Index(part)] = node; }
    /// The layer, or nullptr when the set has none (the figure lacks it, or the scene never had it).
    engine::Node* Get(FigurePart part) const { return layers[Index(part)].Get(); }
    /// The layer's picture, or nullptr.
    engine::Image* ImageOf(FigurePart part) const {
        engine::Node* node = Get(part);
        return node ? node->GetComponent<engine::Image>() : nullptr;
    }

private:
    static std::size_t Index(FigurePart part) { return static_cast<std::size_t>(part); }
    std::array<engine::Ref<engine::Node>, kFigurePartCount> layers{};
};

/// Looks a controller's figure layers up below "Canvas" at the figure's own paths (Figure.h).
class FigureLookup {
public:
    /// `owner` names the controller in warnings ("MakeUpManager"). A missing figure is reported
    /// once, here, instead of once per layer.
    FigureLookup(const engine::Node* canvas, Figure figure, std::string owner);

    /// The part of this figure; nullptr, with one warning naming its path, when the figure lacks it.
    engine::Node* Find(FigurePart part) const;
    /// Fills `field` with the part when the editor left it empty.
    void Resolve(engine::Ref<engine::Node>& field, FigurePart part) const {
        if (!field) field = Find(part);
    }
    const engine::Node* Root() const { return root; }

    /// A controller's layer fields by part.
    using Fields = std::span<const std::pair<FigurePart, engine::Ref<engine::Node>*>>;
    /// Fills each empty field, gives `layers` every field's node, and the skin.
    void ResolveInto(Fields fields, FigureLayers& layers) const;
    /// Gives `layers` her skin (head, neck, body, legs, mouth): no controller keeps fields for it,
    /// and every figure carries it.
    void AddSkin(FigureLayers& layers) const;

private:
    const engine::Node* root = nullptr;
    Figure figure;
    std::string owner;
    std::string rootPath;
};

/// Fills the layer fields that a dressed figure's controller carries (the dress-up room's and the
/// contest's have the same ones, under the same names) and hands them to `layers`.
template <class Controller>
void ResolveDressedFigure(const FigureLookup& figure, Controller& c, FigureLayers& layers) {
    const std::pair<FigurePart, engine::Ref<engine::Node>*> fields[] = {
        {FigurePart::HairFront, &c.hairLayer},
        {FigurePart::EarringLeft, &c.earringLeft},
        {FigurePart::EarringRight, &c.earringRight},
        {FigurePart::Bag, &c.bag},
        {FigurePart::Bracelet, &c.bracelet},
        {FigurePart::Tiara, &c.tiara},
        {FigurePart::Dress, &c.dress},
        {FigurePart::Necklace, &c.necklace},
        {FigurePart::ShoeLeft, &c.shoeLeft},
        {FigurePart::ShoeRight, &c.shoeRight},
        {FigurePart::Socks, &c.socks},
        {FigurePart::MouthOpenHappyLipStick, &c.lipstick},
        {FigurePart::EyeOutlineLeft, &c.eyeLeft},
        {FigurePart::EyeOutlineRight, &c.eyeRight},
        {FigurePart::Blush, &c.blush},
        {FigurePart::EyeShadowLeft, &c.eyeShadowLeft},
        {FigurePart::EyeShadowRight, &c.eyeShadowRight},
        {FigurePart::EyeLashLeft, &c.eyeLashLeft},
        {FigurePart::EyeLash2Left, &c.eyeLashLeft2},
        {FigurePart::EyeLashRight, &c.eyeLashRight},
        {FigurePart::EyeLash2Right, &c.eyeLashRight2},
        {FigurePart::EyeBrowRight, &c.eyeBrowRight},
        {FigurePart::EyeBrowLeft, &c.eyeBrowLeft},
    };
    figure.ResolveInto(fields, layers);
}

} // namespace game
