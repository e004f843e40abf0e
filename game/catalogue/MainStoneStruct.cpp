/*
 * Turns a designed main stone into JSON text and back, storing positions in the catalogue's lists
 * instead of picture paths. Both directions go through the catalogue, so a stored text keeps its
 * meaning only while the order of those lists stays the same. Damage is handled in two grades when
 * reading: unreadable text, a bad shape or a bad colour costs the whole stone, while a bad pattern
 * or sticker costs only itself.
 */
#include "game/catalogue/MainStoneStruct.h"

#include "engine/core/Log.h"
#include "game/catalogue/JewelryData.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

/// The position of the first item whose `picture` is `path`, or -1.
template <class Item, class Member>
int PositionOf(const std::vector<Item>& list, Member picture, const std::string& path) {
    // The search stops at the first match, so when two items share a picture the lower position is
    // stored; both give the same picture back.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Item& item) { return item.*picture == path; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::string Where(std::string_view key) {
    return "the stored main stone \"" + std::string(key) + "\": ";
}

std::string Entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// The length must match exactly, so [1, 2] fails for a count of 4. `out` is filled along the way
// and may be half written when this returns false; callers use it only after true.
bool ReadFloats(const Json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

/// A whole number stored under `field`, or nothing.
std::optional<int> ReadPosition(const Json& object, const char* field) {
    const auto it = object.find(field);
    // Only JSON whole numbers pass: 2 is read, while 2.0 and "2" count as nothing.
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

} // namespace

std::string MainStoneStruct::ToStoredText(const JewelryData& catalogue, std::string_view key) const {
    Json doc;
    // A template that no shape has is stored as -1, which FromStoredText refuses, so such a text
    // gives no stone back.
    doc["shape"] =
        PositionOf(catalogue.mainStoneShapes, &JewelryMainStoneData::stoneTemplate, mainStoneTemplate);
    doc["color"] = {color.r, color.g, color.b, color.a};
    // -1 means no pattern. An empty pattern is not looked up at all, so it is stored as -1 without
    // a warning.
    int patternPosition = -1;
    if (!pattern.empty()) {
        patternPosition =
            PositionOf(catalogue.mainStonePatters, &JewelryMainStonePatternData::stonePattern, pattern);
        if (patternPosition < 0)
            engine::Log::Warning(Where(key) + "the pattern " + pattern +
                                 " is no item of mainStonePatters; it is not kept");
    }
    doc["pattern"] = patternPosition;
    Json stickerList = Json::array();
    // The shortest list sets the count, so no index runs past an end: lengths 3, 3, 2 and 3 store
    // two stickers.
    const std::size_t count = std::min(
        {stickers.size(), stickerPositions.size(), stickerDeltaSizes.size(), stickerRotations.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const int position = PositionOf(catalogue.mainStoneStickers,
                                        &JewelryMainStoneStickerData::mainStoneSticker, stickers[i]);
        if (position < 0) {
            engine::Log::Warning(Where(key) + "the sticker " + stickers[i] +
                                 " is no item of mainStoneStickers; it is not kept");
            continue;
        }
        // nlohmann::json makes an object of braces whose elements are all pairs starting with a
        // string, and an array of the rest. The outer braces therefore become an object and the
        // inner number pairs become arrays, the form ReadFloats expects.
        stickerList.push_back({{"sticker", position},
                               {"position", {stickerPositions[i].x, stickerPositions[i].y}},
                               {"size", {stickerDeltaSizes[i].x, stickerDeltaSizes[i].y}},
                               {"rotation", stickerRotations[i]}});
    }
    doc["stickers"] = std::move(stickerList);
    return doc.dump();
}

std::optional<MainStoneStruct>
MainStoneStruct::FromStoredText(std::string_view text, const JewelryData& catalogue, std::string_view key) {
    // With `false` as the last argument a syntax error gives a discarded value instead of an
    // exception. Valid JSON that is no object, such as 5, is turned away by the second test.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning(Where(key) + "cannot be read; the stone is left out");
        return std::nullopt;
    }
    MainStoneStruct stone;
    const std::optional<int> shape = ReadPosition(doc, "shape");
    if (!shape) {
        engine::Log::Warning(Where(key) + "has no shape; the stone is left out");
        return std::nullopt;
    }
    // With three shapes, 0 to 2 pass; 3 and -1 are refused.
    if (*shape < 0 || static_cast<std::size_t>(*shape) >= catalogue.mainStoneShapes.size()) {
        engine::Log::Warning(Where(key) + "shape " + std::to_string(*shape) +
                             " is outside mainStoneShapes (" + Entries(catalogue.mainStoneShapes.size()) +
                             "); the stone is left out");
        return std::nullopt;
    }
    stone.mainStoneTemplate = catalogue.mainStoneShapes[static_cast<std::size_t>(*shape)].stoneTemplate;
    float channels[4];
    const auto color = doc.find("color");
    if (color == doc.end() || !ReadFloats(*color, channels, 4)) {
        engine::Log::Warning(Where(key) + "has no colour of four numbers; the stone is left out");
        return std::nullopt;
    }
    stone.color = {channels[0], channels[1], channels[2], channels[3]};

    // A missing or non-whole pattern falls back to -1 and leaves the stone plain without a
    // warning. With five patterns, 4 is taken and 5 is logged.
    const int pattern = ReadPosition(doc, "pattern").value_or(-1);
    if (pattern >= 0 && static_cast<std::size_t>(pattern) < catalogue.mainStonePatters.size())
        stone.pattern = catalogue.mainStonePatters[static_cast<std::size_t>(pattern)].stonePattern;
    else if (pattern >= 0)
        engine::Log::Warning(Where(key) + "pattern " + std::to_string(pattern) +
                             " is outside mainStonePatters (" + Entries(catalogue.mainStonePatters.size()) +
                             "); the stone has no pattern");

    const auto stickers = doc.find("stickers");
    // A stone without a sticker list is still complete, so it is returned as it stands.
    if (stickers == doc.end() || !stickers->is_array()) return stone;
    for (std::size_t i = 0; i < stickers->size(); ++i) {
        const Json& entry = (*stickers)[i];
        const std::string which = "sticker " + std::to_string(i);
        const std::optional<int> position = entry.is_object() ? ReadPosition(entry, "sticker") : std::nullopt;
        float place[2];
        float size[2];
        float rotation[1];
        // The order of these tests matters: `entry` is const, and looking up an absent key with []
        // on a const object is not allowed, so each contains() comes before its lookup.
        const bool readable = position && entry.contains("position") &&
                              ReadFloats(entry["position"], place, 2) && entry.contains("size") &&
                              ReadFloats(entry["size"], size, 2) && entry.contains("rotation") &&
                              entry["rotation"].is_number();
        if (!readable) {
            engine::Log::Warning(Where(key) + which + " cannot be read; it is left out");
            continue;
        }
        rotation[0] = entry["rotation"].get<float>();
        if (*position < 0 || static_cast<std::size_t>(*position) >= catalogue.mainStoneStickers.size()) {
            engine::Log::Warning(Where(key) + which + " shows picture " + std::to_string(*position) +
                                 ", outside mainStoneStickers (" +
                                 Entries(catalogue.mainStoneStickers.size()) + "); it is left out");
            continue;
        }
        // The four lists grow together, and only after every check has passed, so entry i of each
        // keeps describing the same sticker.
        stone.stickers.push_back(
            catalogue.mainStoneStickers[static_cast<std::size_t>(*position)].mainStoneSticker);
        stone.stickerPositions.push_back({place[0], place[1]});
        stone.stickerDeltaSizes.push_back({size[0], size[1]});
        stone.stickerRotations.push_back(rotation[0]);
    }
    return stone;
}

} // namespace game
