#pragma once

#include "game/catalogue/EyeLashType.h"

#include <string>

namespace game {

/// An eyelash style of the salon ("Mascaras" in its item keys), also a princess's default lashes.
struct EyeLash {
    EyeLashType type = EyeLashType::Type1;
    std::string sprite; ///< the lash picture, also its icon
    bool unlocked = false;
};

} // namespace game
