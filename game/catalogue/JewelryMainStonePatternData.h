#pragma once

#include <string>

namespace game {

/// A main-stone pattern: icon and the picture of the stone's "Mask/Pattern". An empty picture is
/// the plain stone.
struct JewelryMainStonePatternData {
    std::string stonePattern;
    bool unlocked = false;
};

} // namespace game
