#pragma once

#include <string>

namespace game {

/// A main-stone shape.
struct JewelryMainStoneData {
    std::string shape;         ///< icon in the shape menu
    std::string stoneTemplate; ///< prefab path; the template has "Color", "Mask/Pattern", "Mask/Stickers"
    bool unlocked = false;
};

} // namespace game
