#pragma once

#include "game/catalogue/Color.h"

#include <string>

namespace game {

/// A lipstick, eye-shadow colour or blush colour.
struct MakeUpItem {
    std::string itemScrollSprite; ///< icon in the salon's list; lipsticks only
    std::string sprite;           ///< the lipstick shape put on the mouth; lipsticks only
    Color color;                  ///< put on the princess for blushes and eye shadows
    bool unlocked = false;
};

} // namespace game
