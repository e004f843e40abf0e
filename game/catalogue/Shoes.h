#pragma once

#include <string>

namespace game {

/// A pair of shoes. As a princess's default, an empty `leftShoe` means she wears no shoes.
struct Shoes {
    std::string leftShoe;
    std::string rightShoe;
    bool unlocked = false;
};

} // namespace game
