#pragma once
// Dresses a princess figure in the look stored so far: the selected princess's own defaults, then
// the saved clothes, make-up and jewelry. The salon, the dress-up room and the contest each run it
// when their scene starts, each in its own order and with its own small differences (LookRoom);
// their per-category reset buttons use the per-layer defaults.
//
// The loader keeps nothing between calls: it works on the layers, the catalogues and the store it
// is given, so a controller makes one whenever it needs it. It reads pictures, colours and piece
// templates from the catalogues, never unlock flags, so the authored catalogues serve; the
// princess catalogue must have loaded the stored state, since the selected princess is its
// `selectedGirlIndex`.
//
// A missing key keeps what the default pass (or the scene) left. A stored position outside its
// list, or a selected princess outside the princess list, skips the affected layer with one
// warning; a layer the figure lacks is skipped (FigureLookup warned about it once already).

#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/JewelryType.h"
#include "game/catalogue/MakeUpData.h"
#include "game/princess/ClothingChanges.h"
#include "game/princess/FigureLayers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class Jewelry;

/// The scenes that dress the princess in her look, each with its own differences.
enum class LookRoom : std::uint8_t {
    Salon,   ///< no clothes, no bracelet; lashes and eye shadow have defaults of their own
    DressUp, ///< clothing defaults go through the room's change operations (IClothingChanges)
    Contest, ///< the default pass runs the clothes, make-up and jewelry passes too
};

class LookLoader {
public:
    /// `changes` is the dress-up room's hook and only used there (the room must give one).
    LookLoader(LookRoom room, const FigureLayers& layers, const GirlsData& girls, const MakeUpData& makeUp,
               const JewelryData& jewelry, IClothingChanges* changes = nullptr);

    /// A piece made from its template under `anchor`, grown or shrunk so its frame fits the anchor
    /// as its template's placement is kept: pieces are drawn at workshop size, a figure's anchors at
    /// hers. nullptr when the template cannot be made.
    static engine::Node* PlacePieceUnder(const std::string& pieceTemplate, engine::Node* anchor);

    /// What the room runs when its scene starts: salon: defaults, jewelry, make-up; dress-up room:
    /// defaults, jewelry, clothes, make-up; contest: the default pass (which runs the others).
    void LoadLook();

    /// The default pass, in the room's order.
    void LoadDefaultGirl();
    /// "Dress", "Hair", "Shoes", "Bag", "Socks" from the princess catalogue.
    void LoadClothesFromPrefs();
    /// "Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick" from the make-up catalogue.
    void LoadMakeUpFromPrefs();
    /// The stored pieces under their anchors (necklace, bracelet but in the salon, tiara, earrings
    /// as a pair), each with its stored side stones, base colour and this run's main stone.
    void LoadJewelry();

    // Per-layer defaults, each reading the selected princess afresh.
    /// Her own head, neck, body, legs and mouth on the one figure all princesses share.
    void DefaultSkin();
    void DefaultLipstick();
    /// Her eyes; outside the salon also her eye-shadow colour, shown.
    void DefaultEye();
    void DefaultBlush();
    void DefaultEyeBrows();
    /// Her default hair; in the salon only when she has one.
    void DefaultHair();
    void DefaultDress(bool effect = false);
    void DefaultSocks(bool effect = false);
    void DefaultShoes(bool effect = false);
    void DefaultBag(bool effect = false);
    void DefaultEyeLash();
    void DefaultEyeShadow();

private:
    void Skin(const Girl& g);
    void Lipstick();
    void Eye(const Girl& g);
    void Blush(const Girl& g);
    void EyeBrows(const Girl& g);
    void Hair(const Girl& g);
    void Dress(const Girl& g, bool effect);
    void Socks(const Girl& g, bool effect);
    void Shoes(const Girl& g, bool effect);
    void Bag(const Girl& g, bool effect);
    void EyeLash(const Girl& g);
    void EyeShadow(const Girl& g);

    void ShowLashes(const game::EyeLash& lash);
    void Piece(JewelryType type, FigurePart anchor);
    void Earrings();
    void Decorate(Jewelry& piece, JewelryType type);
    engine::Node* PlacePiece(const JewelryPieceData& item, FigurePart anchor);

    /// The item at the stored position of `key`; nullptr when the key is missing, or (with a
    /// warning) when its value is no position of `list`.
    template <class T>
    const T* Stored(std::string_view key, const std::vector<T>& list, std::string_view listName) const;
    const char* RoomName() const;

    LookRoom room;
    const FigureLayers& layers;
    const GirlsData& girls;
    const MakeUpData& makeUp;
    const JewelryData& jewelry;
    IClothingChanges* changes;
};

} // namespace game
