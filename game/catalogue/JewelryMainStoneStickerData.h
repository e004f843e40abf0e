#pragma once

#include <string>

namespace game {

/// A sticker for the main stone: icon and the picture of a placed sticker.
struct JewelryMainStoneStickerData {
    std::string mainStoneSticker;
    bool unlocked = false;
};

} // namespace game
