#pragma once

#include "game/catalogue/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JewelryData;

/// A designed main stone: its shape, colour, pattern and stickers. The workshop designs one and
/// keeps the finished stone of each kind of piece for the rest of the run (never saved); the
/// scenes that show the princess build it on her pieces.
///
/// The four sticker lists run in step: entry i of each describes sticker i. Positions and sizes are
/// measured on the stone template at its own size; rotations are world rotations in degrees, the
/// one angle a 2D scene has.
struct MainStoneStruct {
    std::string pattern;           ///< picture of the stone's "Mask/Pattern"; empty for none
    Color color = Color::Clear();  ///< colour of the stone's picture "Color"
    std::string mainStoneTemplate; ///< prefab of the stone shape; empty: the record holds no stone
    std::vector<std::string> stickers;
    std::vector<engine::Vec2> stickerPositions;  ///< anchored positions inside "Mask/Stickers"
    std::vector<engine::Vec2> stickerDeltaSizes; ///< size deltas
    std::vector<float> stickerRotations;         ///< world rotations, degrees

    /// A record shows a stone once it names a shape.
    bool HasStone() const { return !mainStoneTemplate.empty(); }

    /// Back to a plain white stone without pattern or stickers; the shape stays.
    void Clear() {
        pattern.clear();
        color = Color::White();
        stickers.clear();
        stickerPositions.clear();
        stickerDeltaSizes.clear();
        stickerRotations.clear();
    }

    /// The record as the text kept in the store (a kind's main-stone key): the positions of its
    /// shape, pattern and sticker pictures in `catalogue`, its colour and each sticker's place, size
    /// and turn, as JSON. A pattern or sticker the catalogue does not hold is left out with a
    /// warning naming `key`.
    std::string ToStoredText(const JewelryData& catalogue, std::string_view key) const;
    /// The record a stored text describes. Text that cannot be read, or a shape outside the
    /// catalogue's list, gives nothing; a pattern or a sticker outside its list is left out. Each
    /// logs one warning naming `key`.
    static std::optional<MainStoneStruct> FromStoredText(std::string_view text, const JewelryData& catalogue,
                                                         std::string_view key);
};

} // namespace game
