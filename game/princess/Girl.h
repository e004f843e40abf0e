#pragma once

#include "game/makeup/EyeLash.h"
#include "game/princess/Color.h"
#include "game/princess/Shoes.h"

#include <optional>
#include <string>

namespace game {

/// One princess's own look: what she wears where the player has chosen nothing. Pictures are asset
/// paths below the content folder; an empty path means "none" (see each field).
struct Girl {
    std::string eye;            ///< both eye layers; empty leaves the figure's eyes as authored
    std::string mouth;          ///< no game logic reads it
    std::string defaultHair;    ///< front hair when no hair is chosen; may be empty
    std::string defaultEyeBrow; ///< both eyebrow layers; empty keeps the authored picture
    std::optional<EyeLash>
        defaultEyeLash; ///< lashes when none are chosen; none leaves the lashes as they are
    Color defaultBlush;
    Color defaultEyeShadow;
    std::string defaultDress; ///< empty: no dress (the layer is hidden)
    Shoes defaultShoes;       ///< an empty `leftShoe`: no shoes
    std::string defaultSocks; ///< empty: no socks
    std::string defaultBag;   ///< empty: no bag
};

} // namespace game
