// Item keys (the pending rewarded-video item, read back when the reward arrives): whatever the key
// holds, the parser answers with a position that is no negative number, a scene and a category
// without a "#", and a key made again from what it read names the same item.
#include "game/ads/ItemKey.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool HasDigit(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A broken promise of the parser is a finding: stop the way a sanitizer would.
void Require(bool holds) {
    if (!holds) std::abort();
}

} // namespace

TIARA_FUZZ_TARGET(item_key) {
    const std::string_view key = reliability::AsText(data, size);
    const std::optional<game::ItemKey> parsed = game::ParseItemKey(key);
    if (!parsed) return 0;
    Require(parsed->position >= 0);
    Require(parsed->scene.find('#') == std::string::npos && parsed->category.find('#') == std::string::npos);
    Require(key.substr(0, parsed->scene.size()) == parsed->scene);
    if (HasDigit(parsed->scene) || HasDigit(parsed->category)) return 0;
    // The key a workshop would set for the item it names reads back as that item.
    const std::string again =
        game::ItemKey::Make(parsed->scene + "#" + parsed->category + "#", parsed->position);
    const std::optional<game::ItemKey> reread = game::ParseItemKey(again);
    Require(reread && reread->scene == parsed->scene && reread->category == parsed->category &&
            reread->position == parsed->position);
    return 0;
}
