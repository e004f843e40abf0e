/*
 * Splits an item key by two separate scans, one for the first run of digits and one for the "#"
 * marks.
 */
#include "game/ads/ItemKey.h"

#include <cctype>
#include <charconv>

namespace game {

namespace {
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::optional<ItemKey> ParseItemKey(std::string_view key) {
    std::size_t begin = 0;
    while (begin < key.size() && !IsDigit(key[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < key.size() && IsDigit(key[end]))
        ++end;
    if (begin == end) return std::nullopt;
    ItemKey parsed;
    const auto [stop, error] = std::from_chars(key.data() + begin, key.data() + end, parsed.position);
    // The range holds only digits, so this fails just when the number overflows an int.
    if (error != std::errc() || stop != key.data() + end) return std::nullopt;

    // Without a "#" the scene is the whole key, digits included: "Hairs3" gives scene "Hairs3" and
    // no category.
    const std::size_t firstHash = key.find('#');
    parsed.scene = std::string(key.substr(0, firstHash));
    if (firstHash != std::string_view::npos) {
        const std::string_view rest = key.substr(firstHash + 1);
        parsed.category = std::string(rest.substr(0, rest.find('#')));
    }
    return parsed;
}

} // namespace game
