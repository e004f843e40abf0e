#pragma once

#include <string>

namespace game {

/// A side stone: icon in both side-stone menus and the picture put into the piece's slots.
struct JewelryStoneData {
    std::string sideStone;
    bool unlocked = false;
};

} // namespace game
