#pragma once
// The piece kind that a map button chose. It lives in process memory only (a restart forgets it);
// the jewelry workshop reads it when it opens.

#include "game/catalogue/JewelryType.h"

namespace game {

struct ChosenJewelry {
    static inline JewelryType type = JewelryType::Earrings;

    /// Takes the kind a map button names (its JewelryType value); a value of no kind is logged and
    /// the earlier choice kept.
    static void Choose(int kind);
};

} // namespace game
