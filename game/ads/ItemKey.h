#pragma once
// Item keys name the locked item a rewarded video unlocks: a scene word, a category word and the
// item's position in its catalogue list, joined by "#" ("MakeUpSalon#Hairs#3"). Scene and category
// words hold no digits, so the position is the first run of digits in the key.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ItemKey {
    std::string scene;    ///< the first field ("MakeUpSalon")
    std::string category; ///< the second field ("Hairs"); empty when the key has none
    int position = 0;     ///< the first run of digits

    /// The key for an item: `prefix` (scene, category and their "#"s) and the position.
    static std::string Make(std::string_view prefix, int position) {
        return std::string(prefix) + std::to_string(position);
    }
};

/// The parts of `key`; nothing when it holds no position (no digits, or more than an int holds).
std::optional<ItemKey> ParseItemKey(std::string_view key);

} // namespace game
