#pragma once

#include <cstdint>

namespace game {

/// The kinds of piece; the workshop works on one kind at a time.
enum class JewelryType : std::int32_t {
    Necklace = 0,
    Tiara = 1,
    Bracelet = 2,
    Earrings = 3,
};

} // namespace game
