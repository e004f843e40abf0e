/*
 * Loads the princess and wardrobe catalogue from JSON, lays the player's saved progress over it
 * and writes the unlocks back. LoadFile fills the authored lists and returns them only when the
 * reader found no fault. LoadDataFromPrefs then adds the chosen princess and the unlock flags, so
 * it needs the lists filled first. The chosen princess and the chosen items have keys of their
 * own, which saving the unlocks leaves alone.
 */
#include "game/princess/GirlsData.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/princess/CatalogueReader.h"
#include "game/princess/CommaList.h"

namespace game {

void GirlsData::LoadDataFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // A missing key keeps the catalogue's own index. The stored value is not checked here;
    // SelectedGirl tests the range when it is used.
    if (prefs.HasKey(kSelectedGirlKey)) selectedGirlIndex = prefs.GetInt(kSelectedGirlKey);
    // The choice of reader matters for damaged text: from "0,2,5" without the last comma the
    // Scanner takes 0 and 2, while Words would take 5 as well.
    constexpr auto kScanner = CommaList::Reader::Scanner;
    CommaList::MergeFromPrefs(kDressesUnlockedKey, kScanner, dresses, "dresses");
    CommaList::MergeFromPrefs(kBagsUnlockedKey, kScanner, bags, "bags");
    CommaList::MergeFromPrefs(kShoesUnlockedKey, kScanner, shoes, "shoes");
    CommaList::MergeFromPrefs(kSocksUnlockedKey, kScanner, socks, "socks");
    CommaList::MergeFromPrefs(kHairsUnlockedKey, kScanner, hairs, "hairs");
}

void GirlsData::SaveUnlockedDataToPrefs() const {
    // Items the catalogue authored as unlocked are written too, since a flag does not record where
    // it came from. They stay unlocked for this player even if the catalogue later locks them.
    CommaList::SaveToPrefs(kDressesUnlockedKey, dresses);
    CommaList::SaveToPrefs(kShoesUnlockedKey, shoes);
    CommaList::SaveToPrefs(kBagsUnlockedKey, bags);
    CommaList::SaveToPrefs(kSocksUnlockedKey, socks);
    CommaList::SaveToPrefs(kHairsUnlockedKey, hairs);
    engine::Prefs().Save();
}

void GirlsData::DeleteChosenDressUpItemsDataFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.DeleteKey(kHairKey);
    prefs.DeleteKey(kSocksKey);
    prefs.DeleteKey(kShoesKey);
    prefs.DeleteKey(kBagKey);
    prefs.DeleteKey(kDressKey);
}

const Girl* GirlsData::SelectedGirl() const {
    // With three princesses, indices 0 to 2 pass. The returned pointer goes into `characters`, so
    // it holds only while this object lives and that list is not changed.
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
    // CheckFields is false only for a value that is no object. Unknown or missing fields are
    // reported but do not stop the reading below, so one pass also finds the faults inside the
    // lists.
    if (const auto root = reader.ReadFile();
        root &&
        reader.CheckFields(
            *root, {}, {"selectedGirlIndex", "characters", "dresses", "hairs", "shoes", "socks", "bags"})) {
        const auto& json = *root;
        constexpr const char* kDrawn = "the contest's rival draw";
        // Adapts the reader's method to the call ReadList makes for each entry; the lists of
        // DressUpItem share it.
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
        // The range is judged only for a number that was really read and a list that has entries,
        // because an empty or missing list already has its own fault. With five princesses, 4 is
        // accepted and 5 is a fault.
        if (json.contains("selectedGirlIndex") && json["selectedGirlIndex"].is_number_integer() &&
            !data.characters.empty() &&
            (data.selectedGirlIndex < 0 ||
             static_cast<std::size_t>(data.selectedGirlIndex) >= data.characters.size()))
            reader.Fault("selectedGirlIndex", std::to_string(data.selectedGirlIndex) +
                                                  " is outside characters (" +
                                                  std::to_string(data.characters.size()) + " princesses)");
    }
    // Must come after the range check, which can add the last fault. A single fault discards
    // everything read, so the caller gets no partly filled catalogue.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
