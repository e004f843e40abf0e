#pragma once

#include "game/catalogue/Color.h"
#include "game/catalogue/EyeLash.h"
#include "game/catalogue/Shoes.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Store key of the chosen princess: an int, her position in the princess list. Written by the
/// selection screen; every catalogue that lists princesses reads it.
inline constexpr std::string_view kSelectedGirlKey = "SelectedGirl";

/// A princess's own skin pictures: one figure is drawn for every princess, so a scene puts the
/// chosen one's skin on it. An empty picture keeps the figure's own.
struct GirlSkin {
    std::string head;
    std::string neck;
    std::string body; ///< includes a light chemise, so a princess without a dress is still dressed
    std::string legs;
};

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
    GirlSkin skin;
};

} // namespace game
