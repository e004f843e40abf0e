#pragma once

#include "game/catalogue/DressUpItem.h"
#include "game/catalogue/Girl.h"
#include "game/catalogue/MakeUpData.h"
#include "game/catalogue/Shoes.h"
#include "game/catalogue/UnlockLists.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The princess and wardrobe catalogue. An item's identity is its position in its list, so list
/// order is part of the saved-data format: lists may grow at the end, never shrink or reorder.
/// A controller that merges unlocks works on its own copy (a plain value copy).
struct GirlsData {
    int selectedGirlIndex = 0; ///< position in `characters`; from "SelectedGirl" once loaded
    std::vector<Girl> characters;
    std::vector<DressUpItem> dresses;
    std::vector<DressUpItem> hairs;
    std::vector<Shoes> shoes;
    std::vector<DressUpItem> socks;
    std::vector<DressUpItem> bags;

    // Preference-store keys.
    static constexpr std::string_view kSelectedGirlKey = game::kSelectedGirlKey;
    static constexpr std::string_view kDressKey = "Dress"; ///< int, position in `dresses`
    static constexpr std::string_view kShoesKey = "Shoes"; ///< int, position in `shoes`
    static constexpr std::string_view kSocksKey = "Socks"; ///< int, position in `socks`
    static constexpr std::string_view kBagKey = "Bag";     ///< int, position in `bags`
    /// int, written by the salon, read here as a position in `hairs`, erased with the wardrobe.
    static constexpr std::string_view kHairKey = MakeUpData::kHairKey;
    static constexpr std::string_view kDressesUnlockedKey = "GirlDressesUnlocked";
    static constexpr std::string_view kShoesUnlockedKey = "GirlShoesUnlocked";
    static constexpr std::string_view kBagsUnlockedKey = "GirlBagsUnlocked";
    static constexpr std::string_view kSocksUnlockedKey = "GirlSocksUnlocked";
    static constexpr std::string_view kHairsUnlockedKey = "GirlHairsUnlocked";

    /// Where the authored catalogue lives below the content folder.
    static constexpr std::string_view kCatalogueFile = "catalogues/girls.json";

    // What the game needs of the lists: the contest's rival draw never offers a list's last entry and
    // may step from position 0 to 1 to avoid the player's own item, so the drawn lists need two.
    static constexpr std::size_t kMinCharacters = 1;
    static constexpr std::size_t kMinDresses = 2;
    static constexpr std::size_t kMinShoes = 2;
    static constexpr std::size_t kMinSocks = 2;
    static constexpr std::size_t kMinBags = 2;
    static constexpr std::size_t kMinHairs = 1;

    /// The unlock lists, merged in this order: dresses, bags, shoes, socks, hairs. Their saved
    /// lists are read with the scanner (CommaList).
    static const UnlockLists<GirlsData> kUnlockLists;
    /// What a new princess starts without; the unlock lists stay.
    static constexpr std::string_view kChosenKeys[] = {kHairKey, kSocksKey, kShoesKey, kBagKey, kDressKey};

    /// Takes "SelectedGirl" when it exists, then merges the unlock lists into the flags. Only ever
    /// sets flags.
    void LoadDataFromPrefs();
    /// Writes the five unlock lists; the store flushes them.
    void SaveUnlockedDataToPrefs() const;
    /// Erases "Hair", "Socks", "Shoes", "Bag" and "Dress".
    static void DeleteChosenDressUpItemsDataFromPrefs();

    /// The selected princess, or nullptr (with a log line) when `selectedGirlIndex` is outside
    /// `characters`.
    const Girl* SelectedGirl() const;

    /// Reads and checks the catalogue at `relativePath` below `contentDir`. On any fault returns
    /// nullopt; every fault is logged and, when `faults` is given, appended to it.
    static std::optional<GirlsData> LoadFile(const std::filesystem::path& contentDir,
                                             std::string_view relativePath = kCatalogueFile,
                                             std::vector<std::string>* faults = nullptr);
};

} // namespace game
