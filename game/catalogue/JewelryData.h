#pragma once

#include "game/catalogue/JewelryBaseColorData.h"
#include "game/catalogue/JewelryMainStoneColorData.h"
#include "game/catalogue/JewelryMainStoneData.h"
#include "game/catalogue/JewelryMainStonePatternData.h"
#include "game/catalogue/JewelryMainStoneStickerData.h"
#include "game/catalogue/JewelryPieceData.h"
#include "game/catalogue/JewelryStoneData.h"
#include "game/catalogue/JewelryType.h"
#include "game/catalogue/UnlockLists.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The jewelry catalogue. An item's identity is its position in its list, so list order is part of
/// the saved-data format. The workshop merges unlocks into its own copy (a plain value copy).
struct JewelryData {
    std::vector<JewelryPieceData> earringPieces;
    std::vector<JewelryPieceData> tiaraPieces;
    std::vector<JewelryPieceData> braceletPieces;
    std::vector<JewelryPieceData> necklacePieces;
    std::vector<JewelryMainStoneData> mainStoneShapes;
    std::vector<JewelryStoneData> sideStones; ///< one list for both side-stone menus and every kind
    std::vector<JewelryMainStonePatternData> mainStonePatters;
    std::vector<JewelryBaseColorData> baseColors;
    std::vector<JewelryMainStoneStickerData> mainStoneStickers;
    std::vector<JewelryMainStoneColorData> mainStoneColors;

    // Unlock lists (comma lists).
    static constexpr std::string_view kEarringsUnlockedKey = "EarringsUnlocked";
    static constexpr std::string_view kTiarasUnlockedKey = "TiarasUnlocked";
    static constexpr std::string_view kBraceletsUnlockedKey = "BraceletsUnlocked";
    static constexpr std::string_view kNecklacesUnlockedKey = "NecklacesUnlocked";
    static constexpr std::string_view kSideStonesUnlockedKey = "JewelrySideStonesUnlocked";
    static constexpr std::string_view kMainStonesUnlockedKey = "JewelryMainStonesUnlocked";
    static constexpr std::string_view kBaseColorsUnlockedKey = "JewelryBaseColorsUnlocked";
    static constexpr std::string_view kMainStoneStickersUnlockedKey = "JewelryMainStoneStickersUnlocked";
    static constexpr std::string_view kMainStoneColorsUnlockedKey = "JewelryMainStoneColorsUnlocked";
    /// Pattern unlocks are kept too, so a pattern unlocked by a video survives a restart.
    static constexpr std::string_view kMainStonePatternsUnlockedKey = "JewelryMainStonePatternsUnlocked";
    /// int 1 once the workshop tutorial has been shown.
    static constexpr std::string_view kTutorialShownKey = "TutorialShown";

    static constexpr std::string_view kCatalogueFile = "catalogues/jewelry.json";

    // The contest's rival draw never offers a list's last entry and reads the necklace, tiara and
    // earring lists at a position drawn over the bracelets, so those three need at least as many
    // entries as the bracelets minus one (checked on load besides these minimums).
    static constexpr std::size_t kMinBraceletPieces = 2;
    static constexpr std::size_t kMinOtherPieces = 1;
    static constexpr std::size_t kMinSideStones = 2;
    static constexpr std::size_t kMinMainStoneShapes = 2;
    static constexpr std::size_t kMinMainStoneColors = 2;
    static constexpr std::size_t kMinBaseColors = 1;
    static constexpr std::size_t kMinMainStonePatterns = 1;
    static constexpr std::size_t kMinMainStoneStickers = 1;

    // Keys per kind of piece. The earring decoration keys end in "Earring" while the chosen-piece key
    // is "Earrings". An unknown kind gives an empty key.
    static std::string_view ChosenPieceKey(JewelryType type); ///< "Necklace", "Tiara", "Bracelet", "Earrings"
    static std::string_view
    SideStones1Key(JewelryType type); ///< "SideStones1Necklace" ... "SideStones1Earring"
    static std::string_view
    SideStones2Key(JewelryType type); ///< "SideStones2Necklace" ... "SideStones2Earring"
    static std::string_view BaseColorKey(JewelryType type); ///< "BaseColorNecklace" ... "BaseColorEarring"
    static std::string_view
    PiecesUnlockedKey(JewelryType type); ///< "NecklacesUnlocked" ... "EarringsUnlocked"
    /// The kind's finished main stone (MainStoneStruct::ToStoredText), so a designed stone outlives
    /// a restart: "MainStoneNecklace", "MainStoneTiara", "MainStoneBracelet", "MainStoneEarring".
    /// Picking a princess keeps it, as it keeps the stone itself.
    static std::string_view MainStoneKey(JewelryType type);

    /// The piece list of a kind; nullptr for an unknown kind.
    std::vector<JewelryPieceData>* Pieces(JewelryType type);
    const std::vector<JewelryPieceData>* Pieces(JewelryType type) const;

    /// The ten unlock lists, merged in this order: earrings, tiaras, bracelets, necklaces, side
    /// stones, main-stone shapes, base colours, stickers, main-stone colours, patterns. Their saved
    /// lists are read word by word (CommaList).
    static const UnlockLists<JewelryData> kUnlockLists;

    /// Merges the ten unlock lists into the flags. Only ever sets flags.
    void LoadDataFromPrefs();
    /// Writes the ten unlock lists; the store flushes them, all in one go.
    void SaveDataToPrefs() const;
    /// Erases the sixteen chosen-piece and decoration keys; keeps the unlock lists and
    /// "TutorialShown".
    static void DeleteSelectedJewelryItemsFromPrefs();

    /// Reads and checks the catalogue at `relativePath` below `contentDir`. On any fault returns
    /// nullopt; every fault is logged and, when `faults` is given, appended to it.
    static std::optional<JewelryData> LoadFile(const std::filesystem::path& contentDir,
                                               std::string_view relativePath = kCatalogueFile,
                                               std::vector<std::string>* faults = nullptr);
};

} // namespace game
