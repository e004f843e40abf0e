#pragma once
// A jewelry piece on its root node: the display operations the workshop and every scene that shows
// the princess call on it. The piece's parts are found by name below its root: "JewBase" is the
// body picture (its colour is the base colour); the holders name the side-stone groups and the
// main-stone slots (each slot a child with a placeholder picture).
//
// Callers always call through this class, so an earring pair (JewelryEarring) drives its second
// earring as well.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Color.h"
#include "game/catalogue/MainStoneStruct.h"

#include <string>
#include <string_view>

namespace game {

class Jewelry : public engine::Behaviour {
    TIARA_COMPONENT(Jewelry)
public:
    static constexpr std::string_view kBase = "JewBase";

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

    /// The fade: 20 steps of 0.05, one every 0.01 s, the last exactly on `endColor`.
    engine::Routine ChangeColor(engine::Ref<engine::Image> image, Color startColor, Color endColor);

    static void Reflect(engine::TypeBuilder<Jewelry>& t) {
        t.Field("mainStonesHolder", &Jewelry::mainStonesHolder)
            .Field("sideStones1Holder", &Jewelry::sideStones1Holder)
            .Field("sideStones2Holder", &Jewelry::sideStones2Holder)
            .Method("SetSideStones1", &Jewelry::SetSideStones1)
            .Method("SetSideStones2", &Jewelry::SetSideStones2);
    }

protected:
    /// Puts `sprite` on every picture below `holder`; `whiten` first makes each one opaque white.
    static void ShowSideStones(const engine::Node* holder, const std::string& sprite, bool whiten);
    /// Starts a ChangeColor on this component for the "JewBase" picture of `piece`; when the piece
    /// is not shown (no routine can run there) the colour is set at once.
    void FadeBaseOf(const engine::Node* piece, Color color);
};

} // namespace game
