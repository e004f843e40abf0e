#pragma once

#include "game/catalogue/DressUpItem.h"
#include "game/catalogue/EyeLash.h"
#include "game/catalogue/Girl.h"
#include "game/catalogue/MakeUpItem.h"
#include "game/catalogue/UnlockLists.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The make-up catalogue. An item's identity is its position in its list, so list order is part of
/// the saved-data format. The salon merges unlocks into its own copy (a plain value copy).
struct MakeUpData {
    int selectedGirlIndex = 0;    ///< copy of "SelectedGirl"; no make-up logic reads it
    std::vector<Girl> characters; ///< filled by the author; not read by the make-up code
    std::vector<MakeUpItem> lips;
    std::vector<EyeLash> eyeLashes; ///< "Mascaras" in the salon's item keys
    std::vector<MakeUpItem> eyeShadowColors;
    std::vector<DressUpItem> hairs;
    std::vector<MakeUpItem> blushes;

    // Preference-store keys: the chosen item per category (ints, positions) ...
    static constexpr std::string_view kSelectedGirlKey = game::kSelectedGirlKey;
    static constexpr std::string_view kHairKey = "Hair";
    static constexpr std::string_view kBlushKey = "Blush";
    static constexpr std::string_view kEyeShadowKey = "EyeShadow";
    static constexpr std::string_view kEyeLashKey = "EyeLash";
    static constexpr std::string_view kLipstickKey = "Lipstick";
    // ... and the unlock lists (comma lists).
    static constexpr std::string_view kHairsUnlockedKey = "HairsUnlocked";
    static constexpr std::string_view kLipsUnlockedKey = "LipsUnlocked";
    static constexpr std::string_view kEyeShadowsUnlockedKey = "EyeShadowsUnlocked";
    static constexpr std::string_view kBlushesUnlockedKey = "BlushesUnlocked";
    static constexpr std::string_view kEyeLashesUnlockedKey = "EyeLashesUnlocked";

    static constexpr std::string_view kCatalogueFile = "catalogues/makeup.json";

    // The contest's rival draw takes hairs and blushes and never offers a list's last entry; hair
    // may step from position 0 to 1 to avoid the player's own, so both need two. The salon needs at
    // least one entry in every list it shows.
    static constexpr std::size_t kMinHairs = 2;
    static constexpr std::size_t kMinBlushes = 2;
    static constexpr std::size_t kMinLips = 1;
    static constexpr std::size_t kMinEyeLashes = 1;
    static constexpr std::size_t kMinEyeShadowColors = 1;

    /// The unlock lists, merged in this order: hairs, lips, eye shadows, blushes, eyelashes. Their
    /// saved lists are read word by word (CommaList).
    static const UnlockLists<MakeUpData> kUnlockLists;
    /// What a new princess starts without; the unlock lists stay.
    static constexpr std::string_view kChosenKeys[] = {kHairKey, kBlushKey, kEyeShadowKey, kEyeLashKey,
                                                       kLipstickKey};

    /// Takes "SelectedGirl" when it exists, then merges the unlock lists into the flags. Only ever
    /// sets flags.
    void LoadDataFromPrefs();
    /// Writes the five unlock lists; the store flushes them.
    void SaveDataToPrefs() const;
    /// Erases "Hair", "Blush", "EyeShadow", "EyeLash" and "Lipstick".
    static void DeleteChosenMakeUpFromPrefs();

    /// Reads and checks the catalogue at `relativePath` below `contentDir`. On any fault returns
    /// nullopt; every fault is logged and, when `faults` is given, appended to it.
    static std::optional<MakeUpData> LoadFile(const std::filesystem::path& contentDir,
                                              std::string_view relativePath = kCatalogueFile,
                                              std::vector<std::string>* faults = nullptr);
};

} // namespace game
