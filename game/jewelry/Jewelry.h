#pragma once
// A jewelry piece on its root node: the display operations the workshop and every scene that shows
// the princess call on it. The piece's parts are found by name below its root: "JewBase" is the
// body picture (its colour is the base colour); the holders name the side-stone groups and the
// main-stone slots (each slot a child with a placeholder picture).
//
// Callers always call through this class, so an earring pair (JewelryEarring) drives its second
// earring as well.
//
// In the workshop the piece's impurities ("Impurities/Rust", "Impurities/Dents",
// "Impurities/BrokenPlaces": groups whose children each carry a trigger area and a target
// condition) become the targets of the three repair tools; elsewhere "Impurities" stays hidden.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Color.h"
#include "game/catalogue/MainStoneStruct.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class ItemDrag;

class Jewelry : public engine::Behaviour {
    TIARA_COMPONENT(Jewelry)
public:
    static constexpr std::string_view kBase = "JewBase";
    static constexpr std::string_view kImpurities = "Impurities";
    static constexpr std::string_view kRust = "Impurities/Rust";
    static constexpr std::string_view kDents = "Impurities/Dents";
    static constexpr std::string_view kBrokenPlaces = "Impurities/BrokenPlaces";
    // The repair tools, below "Canvas".
    static constexpr std::string_view kWelder = "JewelryMakerMenu/Items/ItemWelder";
    static constexpr std::string_view kCloth = "JewelryMakerMenu/Items/ItemCloth";
    static constexpr std::string_view kHammer = "JewelryMakerMenu/Items/ItemHammer";

    engine::Ref<engine::Node> mainStonesHolder;
    engine::Ref<engine::Node> sideStones1Holder;
    engine::Ref<engine::Node> sideStones2Holder;

    /// The sticker that SetMainStones puts on a stone: a prefab, process-wide, so a stone designed
    /// in the workshop is built the same in every later scene of the run.
    static constexpr const char* kDefaultStickerTemplate = "prefabs/jewelry/Sticker.prefab.json";
    static inline std::string stickerTemplate = kDefaultStickerTemplate;

    /// Builds the designed stone in every main-stone slot, replacing the stones of an earlier call
    /// (they go at the end of the frame).
    virtual void SetMainStones(const MainStoneStruct& mss);
    /// Every picture of the first side-stone group shows `sprite`, untinted.
    virtual void SetSideStones1(const std::string& sprite);
    virtual void SetSideStones2(const std::string& sprite);
    /// Fades "JewBase" from its colour now to `color`.
    virtual void ChangeBaseColor(Color color);
    /// Shows the impurities and makes them the targets of the three tools, each tool starting its
    /// count afresh: the welder mends the broken places, the cloth the rust, the hammer the dents.
    /// A dent done puts the hammer back to its resting animation.
    virtual void RegisterForRepair();

    /// The fade: 20 steps of 0.05, one every 0.01 s, the last exactly on `endColor`; the
    /// workshop's colour fades are this one too.
    static engine::Routine ChangeColor(engine::Ref<engine::Image> image, Color startColor, Color endColor);

    static void Reflect(engine::TypeBuilder<Jewelry>& t) {
        t.Field("mainStonesHolder", &Jewelry::mainStonesHolder)
            .Field("sideStones1Holder", &Jewelry::sideStones1Holder)
            .Field("sideStones2Holder", &Jewelry::sideStones2Holder)
            .Method("SetSideStones1", &Jewelry::SetSideStones1)
            .Method("SetSideStones2", &Jewelry::SetSideStones2)
            .Method("RegisterForRepair", &Jewelry::RegisterForRepair);
    }

protected:
    /// The three tools of the scene's canvas; a missing one is logged and left out.
    struct RepairTools {
        ItemDrag* welder = nullptr;
        ItemDrag* cloth = nullptr;
        ItemDrag* hammer = nullptr;
    };
    RepairTools FindRepairTools() const;
    /// The first piece's part of RegisterForRepair: every tool starts afresh with its impurities.
    void RegisterImpurities(const RepairTools& tools);
    /// Shows `piece`'s impurities and adds each child of its `group` to the tool's targets.
    static void AddTargets(ItemDrag* tool, const engine::Node* piece, std::string_view group);
    /// Rebinds the hammer's animation whenever a dent of `piece` is done.
    void ListenToDents(const engine::Node* piece, ItemDrag* hammer);
    /// Puts `sprite` on every picture below `holder`; `whiten` first makes each one opaque white.
    static void ShowSideStones(const engine::Node* holder, const std::string& sprite, bool whiten);
    /// Starts a ChangeColor on this component for the "JewBase" picture of `piece`; when the piece
    /// is not shown (no routine can run there) the colour is set at once.
    void FadeBaseOf(const engine::Node* piece, Color color);

private:
    /// One listener per dent; they go with the piece.
    std::vector<engine::Connection> dentListeners;
};

} // namespace game
