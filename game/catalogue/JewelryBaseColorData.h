#pragma once

#include "game/catalogue/Color.h"

namespace game {

/// A base colour: tint of the icon and target colour of the piece's "JewBase" picture.
struct JewelryBaseColorData {
    Color baseColor;
    bool unlocked = false;
};

} // namespace game
