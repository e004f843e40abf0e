#pragma once

#include "game/catalogue/Color.h"

namespace game {

/// A main-stone colour: tint of the icon and target colour of the stone's "Color" picture.
struct JewelryMainStoneColorData {
    Color mainStoneColor;
    bool unlocked = false;
};

} // namespace game
