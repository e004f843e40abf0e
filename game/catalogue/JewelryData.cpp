/*
 * Builds the jewelry catalogue from its JSON file, maps each kind of jewelry to its store keys and
 * piece list, and carries unlock flags to and from the preference store. Two tables drive the
 * store side: kKindKeys answers the key lookups and supplies the keys to erase, while kUnlockRows
 * pairs each list with its unlock key. LoadFile supplies the authored flags, so LoadDataFromPrefs
 * belongs after it and adds the stored unlocks. Faults gather in one CatalogueReader, and a single
 * one makes LoadFile return nothing.
 */
#include "game/catalogue/JewelryData.h"

#include "game/catalogue/CatalogueReader.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// The store keys of one jewelry kind. The initialisers below are positional, so a changed member
// order here must be repeated in each row, or keys silently swap their meaning.
struct KindKeys {
    std::string_view piece, sideStones1, sideStones2, baseColor, unlocked, mainStone;
};

// Indexed by the JewelryType value.
constexpr std::array<KindKeys, 4> kKindKeys = {{
    {"Necklace", "SideStones1Necklace", "SideStones2Necklace", "BaseColorNecklace",
     JewelryData::kNecklacesUnlockedKey, "MainStoneNecklace"},
    {"Tiara", "SideStones1Tiara", "SideStones2Tiara", "BaseColorTiara", JewelryData::kTiarasUnlockedKey,
     "MainStoneTiara"},
    {"Bracelet", "SideStones1Bracelet", "SideStones2Bracelet", "BaseColorBracelet",
     JewelryData::kBraceletsUnlockedKey, "MainStoneBracelet"},
    {"Earrings", "SideStones1Earring", "SideStones2Earring", "BaseColorEarring",
     JewelryData::kEarringsUnlockedKey, "MainStoneEarring"},
}};

// Gives nullptr for a value outside the table. A negative value turns into a huge index in the
// cast, so the one comparison covers both ends.
const KindKeys* Keys(JewelryType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKindKeys.size() ? &kKindKeys[index] : nullptr;
}

// The sixteen keys a new princess starts without: the four pieces, then each kind's decorations,
// kinds in the order necklace, bracelet, tiara, earrings.
constexpr auto kChosenKeys = [] {
    // This erase order differs from the table order, where the tiara comes before the bracelet, so
    // each kind is looked up by its enum value and not by its place in this list.
    constexpr JewelryType kOrder[] = {JewelryType::Necklace, JewelryType::Bracelet, JewelryType::Tiara,
                                      JewelryType::Earrings};
    // The size is 4 pieces plus 4 times 3 decorations. The array is filled at compile time, so a
    // key too many fails to compile, but a key too few would leave an empty one at the end.
    std::array<std::string_view, 16> keys{};
    std::size_t n = 0;
    for (JewelryType type : kOrder)
        keys[n++] = kKindKeys[static_cast<std::size_t>(type)].piece;
    // Positions 0 to 3 hold the pieces by now. Necklace decorations take 4 to 6, bracelet 7 to 9,
    // tiara 10 to 12 and earrings 13 to 15.
    for (JewelryType type : kOrder) {
        const KindKeys& kind = kKindKeys[static_cast<std::size_t>(type)];
        keys[n++] = kind.sideStones1;
        keys[n++] = kind.sideStones2;
        keys[n++] = kind.baseColor;
    }
    return keys;
}();

// The four piece lists use the same key constants as kKindKeys, so PiecesUnlockedKey names the key
// under which the matching list is merged and stored. The quoted names serve as list names in log
// lines.
constexpr UnlockList<JewelryData> kUnlockRows[] = {
    UnlockListOf<&JewelryData::earringPieces>(JewelryData::kEarringsUnlockedKey, "earringPieces"),
    UnlockListOf<&JewelryData::tiaraPieces>(JewelryData::kTiarasUnlockedKey, "tiaraPieces"),
    UnlockListOf<&JewelryData::braceletPieces>(JewelryData::kBraceletsUnlockedKey, "braceletPieces"),
    UnlockListOf<&JewelryData::necklacePieces>(JewelryData::kNecklacesUnlockedKey, "necklacePieces"),
    UnlockListOf<&JewelryData::sideStones>(JewelryData::kSideStonesUnlockedKey, "sideStones"),
    UnlockListOf<&JewelryData::mainStoneShapes>(JewelryData::kMainStonesUnlockedKey, "mainStoneShapes"),
    UnlockListOf<&JewelryData::baseColors>(JewelryData::kBaseColorsUnlockedKey, "baseColors"),
    UnlockListOf<&JewelryData::mainStoneStickers>(JewelryData::kMainStoneStickersUnlockedKey,
                                                  "mainStoneStickers"),
    UnlockListOf<&JewelryData::mainStoneColors>(JewelryData::kMainStoneColorsUnlockedKey, "mainStoneColors"),
    UnlockListOf<&JewelryData::mainStonePatters>(JewelryData::kMainStonePatternsUnlockedKey,
                                                 "mainStonePatters"),
};

} // namespace

// The Words reader belongs to the saved data of this catalogue. Switching it to Scanner would
// change how damaged texts are read, for example by dropping a last position with no comma after
// it.
const UnlockLists<JewelryData> JewelryData::kUnlockLists{CommaList::Reader::Words, kUnlockRows};

// Like the other key lookups below, returns an empty view for a type outside the table, so a
// caller with an unchecked type must test for that before using the key. The views refer to
// constants and stay valid for the whole run.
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
// This key holds the unlock list of a kind's pieces; the keys from the other lookups hold the
// player's choices.
std::string_view JewelryData::PiecesUnlockedKey(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->unlocked : std::string_view();
}

std::string_view JewelryData::MainStoneKey(JewelryType type) {
    const KindKeys* keys = Keys(type);
    return keys ? keys->mainStone : std::string_view();
}

// Reuses the switch of the const overload. std::as_const is what selects that overload; without it
// this method would call itself forever. Casting const away is sound because this object is not
// const here.
std::vector<JewelryPieceData>* JewelryData::Pieces(JewelryType type) {
    return const_cast<std::vector<JewelryPieceData>*>(std::as_const(*this).Pieces(type));
}

// The pointer leads to a member of this object and must not outlive it.
const std::vector<JewelryPieceData>* JewelryData::Pieces(JewelryType type) const {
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
    // Reached only by a value that names none of the four kinds. With no default label in the
    // switch, a compiler can warn when a new kind has no case.
    return nullptr;
}

// Merges unlock flags and nothing else. Chosen pieces and decorations are not copied into this
// object; they stay in the store under the keys from the lookups above.
void JewelryData::LoadDataFromPrefs() {
    kUnlockLists.Merge(*this);
}

void JewelryData::SaveDataToPrefs() const {
    kUnlockLists.Store(*this);
}

// The unlock keys are not in kChosenKeys, so what the player has unlocked survives.
void JewelryData::DeleteSelectedJewelryItemsFromPrefs() {
    EraseChoices(kChosenKeys);
}

namespace {

using Json = CatalogueReader::Json;
using Picture = CatalogueReader::Picture;

// Reads one entry for any of the four piece lists. An entry that is no object is already reported
// by CheckFields, and the early return keeps the field reads off it. `out` then keeps its
// defaults, which no caller sees because the fault rejects the catalogue.
void ReadPiece(CatalogueReader& reader, const Json& value, const std::string& where, JewelryPieceData& out) {
    if (!reader.CheckFields(value, where, {"shape", "piece", "unlocked"})) return;
    reader.ReadPicture(value, where, "shape", out.shape, Picture::Required);
    reader.ReadTemplate(value, where, "piece", out.piece);
    reader.ReadBool(value, where, "unlocked", out.unlocked);
}

} // namespace

std::optional<JewelryData> JewelryData::LoadFile(const std::filesystem::path& contentDir,
                                                 std::string_view relativePath,
                                                 std::vector<std::string>* faults) {
    CatalogueReader reader(contentDir, std::string(relativePath));
    JewelryData data;
    // `root` lives until the end of the if statement, which keeps the `json` reference below
    // valid. The empty path means the top level, so a fault names the field without a prefix.
    if (const auto root = reader.ReadFile();
        root && reader.CheckFields(*root, {},
                                   {"earringPieces", "tiaraPieces", "braceletPieces", "necklacePieces",
                                    "mainStoneShapes", "sideStones", "mainStonePatters", "baseColors",
                                    "mainStoneStickers", "mainStoneColors"})) {
        const Json& json = *root;
        // These texts only explain a too short list in its fault line; the limits themselves are
        // the kMin constants.
        constexpr const char* kDrawn = "the contest's rival draw";
        constexpr const char* kWorkshop = "the workshop's menus";
        // Gives ReadPiece the three-argument form that ReadList calls for each entry, so the four
        // kinds share one set of checks.
        auto piece = [&reader](const Json& value, const std::string& where, JewelryPieceData& out) {
            ReadPiece(reader, value, where, out);
        };
        reader.ReadList(json, {}, "earringPieces", data.earringPieces, kMinOtherPieces, kWorkshop, piece);
        reader.ReadList(json, {}, "tiaraPieces", data.tiaraPieces, kMinOtherPieces, kWorkshop, piece);
        // Bracelets have their own minimum because the rival draw takes its position from this
        // list. The other three kinds are measured against it at the end of the block.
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
        reader.ReadList(
            json, {}, "mainStonePatters", data.mainStonePatters, kMinMainStonePatterns, kWorkshop,
            [&reader](const Json& value, const std::string& where, JewelryMainStonePatternData& out) {
                if (!reader.CheckFields(value, where, {"stonePattern", "unlocked"})) return;
                // The one picture here that may be empty. The field itself must still be present,
                // since CheckFields reports a missing one.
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
            // With 5 bracelets the draw covers positions 0 to 3, so each other kind needs at least
            // 4 pieces. The size test above also keeps the unsigned subtraction from wrapping
            // round on an empty list.
            const std::size_t needed = data.braceletPieces.size() - 1;
            const char* why = "the contest's rival draw reads it at a position drawn over braceletPieces";
            // A missing list is already reported by CheckFields, so its length is not reported as
            // well. A list that is present may get two length faults, one for its fixed minimum
            // and one for this relation, each with its own reason.
            if (json.contains("necklacePieces"))
                reader.CheckMinLength("necklacePieces", data.necklacePieces.size(), needed, why);
            if (json.contains("tiaraPieces"))
                reader.CheckMinLength("tiaraPieces", data.tiaraPieces.size(), needed, why);
            if (json.contains("earringPieces"))
                reader.CheckMinLength("earringPieces", data.earringPieces.size(), needed, why);
        }
    }
    // Finish runs on both paths, so the faults are logged and handed to the caller even when the
    // file could not be read.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
