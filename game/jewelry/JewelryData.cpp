/*
 * Builds the jewelry catalogue from a JSON file and exchanges its lists with the preference store.
 * LoadFile fills ten lists through a CatalogueReader and hands back data only if the reader
 * finishes without failure. LoadDataFromPrefs merges stored values into lists that are already
 * there, so it belongs after loading, and SaveDataToPrefs writes the same lists under the same
 * keys. The player's current choices are separate entries, named per jewelry kind by a table that
 * the key methods look up.
 */
#include "game/jewelry/JewelryData.h"

#include "engine/store/PreferenceStore.h"
#include "game/princess/CatalogueReader.h"
#include "game/princess/CommaList.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Store keys for one kind of jewelry: the chosen piece, its two side stones, its base colour and
// the list of unlocked pieces. They are written out in full because they follow no single pattern:
// the piece key is "Earrings" but the stone key is "SideStones1Earring". Changing a spelling would
// lose touch with values already stored.
struct KindKeys {
    std::string_view piece, sideStones1, sideStones2, baseColor, unlocked;
};

// Indexed by the JewelryType value.
constexpr std::array<KindKeys, 4> kKindKeys = {{
    {"Necklace", "SideStones1Necklace", "SideStones2Necklace", "BaseColorNecklace", "NecklacesUnlocked"},
    {"Tiara", "SideStones1Tiara", "SideStones2Tiara", "BaseColorTiara", "TiarasUnlocked"},
    {"Bracelet", "SideStones1Bracelet", "SideStones2Bracelet", "BaseColorBracelet", "BraceletsUnlocked"},
    {"Earrings", "SideStones1Earring", "SideStones2Earring", "BaseColorEarring", "EarringsUnlocked"},
}};

// Gives nullptr for a value outside the table. A negative value becomes a huge index in the cast
// and fails the same test, so one comparison covers both ends.
const KindKeys* Keys(JewelryType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKindKeys.size() ? &kKindKeys[index] : nullptr;
}

} // namespace

// The view points at a string literal and stays valid for the life of the program. An unknown kind
// gives an empty view, as in the other key methods, so a caller with an unchecked kind has to test
// for that.
std::string_view JewelryData::ChosenPieceKey(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->piece : std::string_view();
}
std::string_view JewelryData::SideStones1Key(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->sideStones1 : std::string_view();
}
std::string_view JewelryData::SideStones2Key(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->sideStones2 : std::string_view();
}
std::string_view JewelryData::BaseColorKey(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->baseColor : std::string_view();
}
std::string_view JewelryData::PiecesUnlockedKey(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->unlocked : std::string_view();
}

std::vector<JewelryPieceData>* JewelryData::Pieces(JewelryType type) {
    // std::as_const selects the const overload, which holds the only switch; without it this
    // method would call itself without end. Casting const away is allowed here because the object
    // was reached through a non-const method.
    return const_cast<std::vector<JewelryPieceData>*>(std::as_const(*this).Pieces(type));
}

const std::vector<JewelryPieceData>* JewelryData::Pieces(JewelryType type) const {
    // There is no default label, so a compiler can warn when a new kind lacks a case. A value that
    // matches none falls through to nullptr.
    switch (type) {
    case JewelryType::Necklace:
        return &necklacePieces;
    case JewelryType::Tiara:
        return &tiaraPieces;
    case JewelryType::Bracelet:
        return &braceletPieces;
    case JewelryType::Earrings:
        return &earringPieces;
    }
    return nullptr;
}

// Each key must be paired with the same list here and in SaveDataToPrefs, or one list's unlocks
// would be merged into another. A new list needs a line in both methods.
void JewelryData::LoadDataFromPrefs() {
    constexpr auto kWords = CommaList::Reader::Words;
    CommaList::MergeFromPrefs(kEarringsUnlockedKey, kWords, earringPieces, "earringPieces");
    CommaList::MergeFromPrefs(kTiarasUnlockedKey, kWords, tiaraPieces, "tiaraPieces");
    CommaList::MergeFromPrefs(kBraceletsUnlockedKey, kWords, braceletPieces, "braceletPieces");
    CommaList::MergeFromPrefs(kNecklacesUnlockedKey, kWords, necklacePieces, "necklacePieces");
    CommaList::MergeFromPrefs(kSideStonesUnlockedKey, kWords, sideStones, "sideStones");
    CommaList::MergeFromPrefs(kMainStonesUnlockedKey, kWords, mainStoneShapes, "mainStoneShapes");
    CommaList::MergeFromPrefs(kBaseColorsUnlockedKey, kWords, baseColors, "baseColors");
    CommaList::MergeFromPrefs(kMainStoneStickersUnlockedKey, kWords, mainStoneStickers, "mainStoneStickers");
    CommaList::MergeFromPrefs(kMainStoneColorsUnlockedKey, kWords, mainStoneColors, "mainStoneColors");
    CommaList::MergeFromPrefs(kMainStonePatternsUnlockedKey, kWords, mainStonePatters, "mainStonePatters");
}

void JewelryData::SaveDataToPrefs() const {
    engine::PreferenceStore& prefs = engine::Prefs();
    CommaList::SaveToPrefs(kEarringsUnlockedKey, earringPieces);
    // Saving after each list instead of once at the end means that a run broken off part-way has
    // already handed the earlier lists to storage.
    prefs.Save();
    CommaList::SaveToPrefs(kTiarasUnlockedKey, tiaraPieces);
    prefs.Save();
    CommaList::SaveToPrefs(kBraceletsUnlockedKey, braceletPieces);
    prefs.Save();
    CommaList::SaveToPrefs(kNecklacesUnlockedKey, necklacePieces);
    prefs.Save();
    CommaList::SaveToPrefs(kSideStonesUnlockedKey, sideStones);
    prefs.Save();
    CommaList::SaveToPrefs(kMainStonesUnlockedKey, mainStoneShapes);
    prefs.Save();
    CommaList::SaveToPrefs(kBaseColorsUnlockedKey, baseColors);
    prefs.Save();
    CommaList::SaveToPrefs(kMainStoneStickersUnlockedKey, mainStoneStickers);
    prefs.Save();
    CommaList::SaveToPrefs(kMainStoneColorsUnlockedKey, mainStoneColors);
    prefs.Save();
    CommaList::SaveToPrefs(kMainStonePatternsUnlockedKey, mainStonePatters);
    prefs.Save();
}

// Removes the choices made for each kind, four keys for each of four kinds and so 16 in all. The
// unlock lists are left alone, so the player keeps what was earned.
void JewelryData::DeleteSelectedJewelryItemsFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    constexpr JewelryType kOrder[] = {JewelryType::Necklace, JewelryType::Bracelet, JewelryType::Tiara,
                                      JewelryType::Earrings};
    for (JewelryType type : kOrder)
        prefs.DeleteKey(ChosenPieceKey(type));
    for (JewelryType type : kOrder) {
        prefs.DeleteKey(SideStones1Key(type));
        prefs.DeleteKey(SideStones2Key(type));
        prefs.DeleteKey(BaseColorKey(type));
    }
}

namespace {

using Json = CatalogueReader::Json;
using Picture = CatalogueReader::Picture;

// Shared by the four piece lists, whose entries have the same fields. When the field check fails,
// the entry is left with its default values and reading goes on with the caller.
void ReadPiece(CatalogueReader& reader, const Json& value, const std::string& where, JewelryPieceData& out) {
    if (!reader.CheckFields(value, where, {"shape", "piece", "unlocked"})) return;
    reader.ReadPicture(value, where, "shape", out.shape, Picture::Required);
    reader.ReadTemplate(value, where, "piece", out.piece);
    reader.ReadBool(value, where, "unlocked", out.unlocked);
}

} // namespace

// Problems are gathered in the reader while the lists are read, and the verdict comes only from
// Finish at the end. One call can therefore report faults from several lists, and a partly filled
// catalogue is dropped rather than returned.
std::optional<JewelryData> JewelryData::LoadFile(const std::filesystem::path& contentDir,
                                                 std::string_view relativePath,
                                                 std::vector<std::string>* faults) {
    CatalogueReader reader(contentDir, std::string(relativePath));
    JewelryData data;
    // If the file cannot be read or its top-level fields are refused, control skips all the lists
    // and goes directly to Finish.
    if (const auto root = reader.ReadFile();
        root && reader.CheckFields(*root, {},
                                   {"earringPieces", "tiaraPieces", "braceletPieces", "necklacePieces",
                                    "mainStoneShapes", "sideStones", "mainStonePatters", "baseColors",
                                    "mainStoneStickers", "mainStoneColors"})) {
        const Json& json = *root;
        // These two texts state who depends on a list's minimum length, and go with that minimum
        // into ReadList.
        constexpr const char* kDrawn = "the contest's rival draw";
        constexpr const char* kWorkshop = "the workshop's menus";
        auto piece = [&reader](const Json& value, const std::string& where, JewelryPieceData& out) {
            ReadPiece(reader, value, where, out);
        };
        reader.ReadList(json, {}, "earringPieces", data.earringPieces, kMinOtherPieces, kWorkshop, piece);
        reader.ReadList(json, {}, "tiaraPieces", data.tiaraPieces, kMinOtherPieces, kWorkshop, piece);
        // Bracelets are the one piece list tied to the rival draw, since their count sets the
        // range of the drawn position; the check after the lists relies on this.
        reader.ReadList(json, {}, "braceletPieces", data.braceletPieces, kMinBraceletPieces, kDrawn, piece);
        reader.ReadList(json, {}, "necklacePieces", data.necklacePieces, kMinOtherPieces, kWorkshop, piece);
        reader.ReadList(json, {}, "mainStoneShapes", data.mainStoneShapes, kMinMainStoneShapes, kDrawn,
                        [&reader](const Json& value, const std::string& where, JewelryMainStoneData& out) {
                            if (!reader.CheckFields(value, where, {"shape", "stoneTemplate", "unlocked"}))
                                return;
                            reader.ReadPicture(value, where, "shape", out.shape, Picture::Required);
                            reader.ReadTemplate(value, where, "stoneTemplate", out.stoneTemplate);
                            reader.ReadBool(value, where, "unlocked", out.unlocked);
                        });
        reader.ReadList(json, {}, "sideStones", data.sideStones, kMinSideStones, kDrawn,
                        [&reader](const Json& value, const std::string& where, JewelryStoneData& out) {
                            if (!reader.CheckFields(value, where, {"sideStone", "unlocked"})) return;
                            reader.ReadPicture(value, where, "sideStone", out.sideStone, Picture::Required);
                            reader.ReadBool(value, where, "unlocked", out.unlocked);
                        });
        // The spelling "mainStonePatters" is the field name in the JSON file as well as the
        // member's name. The string here and the one in the top-level field list must stay equal
        // to it, or existing files would no longer be read.
        reader.ReadList(
            json, {}, "mainStonePatters", data.mainStonePatters, kMinMainStonePatterns, kWorkshop,
            [&reader](const Json& value, const std::string& where, JewelryMainStonePatternData& out) {
                if (!reader.CheckFields(value, where, {"stonePattern", "unlocked"})) return;
                // The only picture marked Optional: a pattern entry may come without one, so code
                // that uses stonePattern has to allow for that.
                reader.ReadPicture(value, where, "stonePattern", out.stonePattern, Picture::Optional);
                reader.ReadBool(value, where, "unlocked", out.unlocked);
            });
        reader.ReadList(json, {}, "baseColors", data.baseColors, kMinBaseColors, kWorkshop,
                        [&reader](const Json& value, const std::string& where, JewelryBaseColorData& out) {
                            if (!reader.CheckFields(value, where, {"baseColor", "unlocked"})) return;
                            reader.ReadColor(value, where, "baseColor", out.baseColor);
                            reader.ReadBool(value, where, "unlocked", out.unlocked);
                        });
        reader.ReadList(
            json, {}, "mainStoneStickers", data.mainStoneStickers, kMinMainStoneStickers, kWorkshop,
            [&reader](const Json& value, const std::string& where, JewelryMainStoneStickerData& out) {
                if (!reader.CheckFields(value, where, {"mainStoneSticker", "unlocked"})) return;
                reader.ReadPicture(value, where, "mainStoneSticker", out.mainStoneSticker, Picture::Required);
                reader.ReadBool(value, where, "unlocked", out.unlocked);
            });
        reader.ReadList(
            json, {}, "mainStoneColors", data.mainStoneColors, kMinMainStoneColors, kDrawn,
            [&reader](const Json& value, const std::string& where, JewelryMainStoneColorData& out) {
                if (!reader.CheckFields(value, where, {"mainStoneColor", "unlocked"})) return;
                reader.ReadColor(value, where, "mainStoneColor", out.mainStoneColor);
                reader.ReadBool(value, where, "unlocked", out.unlocked);
            });
        // The rival draw picks one position below the bracelet count minus one for all four kinds.
        if (data.braceletPieces.size() >= 2) {
            // The test for two or more keeps this unsigned subtraction from wrapping round on an
            // empty list, and with one bracelet nothing would be needed. With 6 bracelets the draw
            // gives positions 0 to 4, so each other piece list needs at least 5 entries; a list of
            // 4 would be read past its end at position 4.
            const std::size_t needed = data.braceletPieces.size() - 1;
            const char* why = "the contest's rival draw reads it at a position drawn over braceletPieces";
            // The length is compared only for a list the file contains, so an absent one gets no
            // second complaint about being too short.
            if (json.contains("necklacePieces"))
                reader.CheckMinLength("necklacePieces", data.necklacePieces.size(), needed, why);
            if (json.contains("tiaraPieces"))
                reader.CheckMinLength("tiaraPieces", data.tiaraPieces.size(), needed, why);
            if (json.contains("earringPieces"))
                reader.CheckMinLength("earringPieces", data.earringPieces.size(), needed, why);
        }
    }
    // Any early return in the entry readers above ends up here: they return nothing themselves,
    // and the reader alone knows whether the data may be used.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
