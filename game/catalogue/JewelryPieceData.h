#pragma once

#include <string>

namespace game {

/// A piece model (necklace, tiara, bracelet or earring pair).
struct JewelryPieceData {
    std::string shape; ///< icon in the piece-choice pop-up
    std::string piece; ///< prefab path of the piece template (a Jewelry, or JewelryEarring, root)
    bool unlocked = false;
};

} // namespace game
