#pragma once

#include <string>

namespace game {

/// One wardrobe item (dress, hair style, socks, bag); the make-up catalogue uses it for hair styles.
struct DressUpItem {
    /// The player may use the item; false shows it locked and a tap offers the rewarded-video unlock.
    bool unlocked = false;
    /// Asset path below the content folder: shown on the princess and as the item's icon.
    std::string sprite;
};

} // namespace game
