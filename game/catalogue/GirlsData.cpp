/*
 * Builds the princess and wardrobe catalogue from its JSON file and ties its selection and unlock
 * flags to the preference store. LoadFile supplies the authored state, so LoadDataFromPrefs
 * belongs after it: the stored selection replaces the authored one, and stored unlocks are added
 * to the authored flags. Loading and saving unlocks both go through kUnlockLists, so each list is
 * paired with its key in one place.
 */
#include "game/catalogue/GirlsData.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/catalogue/CatalogueReader.h"

namespace game {

namespace {
// The row order is the merge order. A new list with unlockable items needs a row here, or its
// unlocks are neither merged nor saved.
constexpr UnlockList<GirlsData> kUnlockRows[] = {
    UnlockListOf<&GirlsData::dresses>(GirlsData::kDressesUnlockedKey, "dresses"),
    UnlockListOf<&GirlsData::bags>(GirlsData::kBagsUnlockedKey, "bags"),
    UnlockListOf<&GirlsData::shoes>(GirlsData::kShoesUnlockedKey, "shoes"),
    UnlockListOf<&GirlsData::socks>(GirlsData::kSocksUnlockedKey, "socks"),
    UnlockListOf<&GirlsData::hairs>(GirlsData::kHairsUnlockedKey, "hairs"),
};
} // namespace

const UnlockLists<GirlsData> GirlsData::kUnlockLists{CommaList::Reader::Scanner, kUnlockRows};

void GirlsData::LoadDataFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // Without the key the authored index stays. The stored value is taken as it is; SelectedGirl
    // checks its range on use.
    if (prefs.HasKey(kSelectedGirlKey)) selectedGirlIndex = prefs.GetInt(kSelectedGirlKey);
    kUnlockLists.Merge(*this);
}

void GirlsData::SaveUnlockedDataToPrefs() const {
    kUnlockLists.Store(*this);
}

void GirlsData::DeleteChosenDressUpItemsDataFromPrefs() {
    EraseChoices(kChosenKeys);
}

// The pointer leads into `characters`, so it holds only while this object lives and that list is
// not changed.
const Girl* GirlsData::SelectedGirl() const {
    if (selectedGirlIndex >= 0 && static_cast<std::size_t>(selectedGirlIndex) < characters.size())
        return &characters[static_cast<std::size_t>(selectedGirlIndex)];
    engine::Log::Warning("GirlsData: selected princess " + std::to_string(selectedGirlIndex) +
                         " is outside characters (" + std::to_string(characters.size()) + " princesses)");
    return nullptr;
}

std::optional<GirlsData> GirlsData::LoadFile(const std::filesystem::path& contentDir,
                                             std::string_view relativePath,
                                             std::vector<std::string>* faults) {
    CatalogueReader reader(contentDir, std::string(relativePath));
    GirlsData data;
    // A file that cannot be read, or whose root is no object, skips the whole block and reaches
    // Finish with its fault recorded. Unknown or missing fields do not stop the reading, so faults
    // further down are reported in the same pass.
    if (const auto root = reader.ReadFile();
        root &&
        reader.CheckFields(
            *root, {}, {"selectedGirlIndex", "characters", "dresses", "hairs", "shoes", "socks", "bags"})) {
        const auto& json = *root;
        constexpr const char* kDrawn = "the contest's rival draw";
        auto item = [&reader](const CatalogueReader::Json& value, const std::string& where,
                              DressUpItem& out) { reader.ReadDressUpItem(value, where, out); };
        reader.ReadInt(json, {}, "selectedGirlIndex", data.selectedGirlIndex);
        reader.ReadList(json, {}, "characters", data.characters, kMinCharacters, "the selection screen",
                        [&reader](const CatalogueReader::Json& value, const std::string& where, Girl& out) {
                            reader.ReadGirl(value, where, out);
                        });
        reader.ReadList(json, {}, "dresses", data.dresses, kMinDresses, kDrawn, item);
        reader.ReadList(json, {}, "hairs", data.hairs, kMinHairs, "the dress-up room", item);
        reader.ReadList(json, {}, "shoes", data.shoes, kMinShoes, kDrawn,
                        [&reader](const CatalogueReader::Json& value, const std::string& where, Shoes& out) {
                            reader.ReadShoes(value, where, out, CatalogueReader::Picture::Required);
                        });
        reader.ReadList(json, {}, "socks", data.socks, kMinSocks, kDrawn, item);
        reader.ReadList(json, {}, "bags", data.bags, kMinBags, kDrawn, item);
        // Runs after both fields are read, because the range depends on the length of
        // `characters`: with 3 princesses, 0 to 2 pass and 3 is a fault. The first two tests avoid
        // a second fault for an index that is missing or of the wrong type, and `contains` must
        // come first because operator[] on a const object needs an existing key.
        if (json.contains("selectedGirlIndex") && json["selectedGirlIndex"].is_number_integer() &&
            !data.characters.empty() &&
            (data.selectedGirlIndex < 0 ||
             static_cast<std::size_t>(data.selectedGirlIndex) >= data.characters.size()))
            reader.Fault("selectedGirlIndex", std::to_string(data.selectedGirlIndex) +
                                                  " is outside characters (" +
                                                  std::to_string(data.characters.size()) + " princesses)");
    }
    // One fault anywhere rejects the whole catalogue, so the caller never gets partly filled
    // lists.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
