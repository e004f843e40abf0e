/*
 * Fills the make-up catalogue from its JSON file, folds the player's saved unlocks into it and
 * writes them back. LoadFile passes each list through a CatalogueReader, which gathers faults as
 * it goes, so a catalogue comes back just when the whole file passed. LoadDataFromPrefs belongs
 * after it, because saved unlocks are merged into items that must already be in the lists. The
 * chosen items live under separate keys, which DeleteChosenMakeUpFromPrefs erases while the
 * unlocks stay.
 */
#include "game/makeup/MakeUpData.h"

#include "engine/store/PreferenceStore.h"
#include "game/princess/CatalogueReader.h"
#include "game/princess/CommaList.h"

namespace game {

void MakeUpData::LoadDataFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // Without the key, the index read from the catalogue stays in place. SaveDataToPrefs does not
    // write this key back.
    if (prefs.HasKey(kSelectedGirlKey)) selectedGirlIndex = prefs.GetInt(kSelectedGirlKey);
    constexpr auto kWords = CommaList::Reader::Words;
    CommaList::MergeFromPrefs(kHairsUnlockedKey, kWords, hairs, "hairs");
    CommaList::MergeFromPrefs(kLipsUnlockedKey, kWords, lips, "lips");
    CommaList::MergeFromPrefs(kEyeShadowsUnlockedKey, kWords, eyeShadowColors, "eyeShadowColors");
    CommaList::MergeFromPrefs(kBlushesUnlockedKey, kWords, blushes, "blushes");
    CommaList::MergeFromPrefs(kEyeLashesUnlockedKey, kWords, eyeLashes, "eyeLashes");
}

void MakeUpData::SaveDataToPrefs() const {
    // Each list must go out under the key LoadDataFromPrefs reads it from; a swapped pair would
    // give one category's unlocks to another after a restart.
    CommaList::SaveToPrefs(kHairsUnlockedKey, hairs);
    CommaList::SaveToPrefs(kLipsUnlockedKey, lips);
    CommaList::SaveToPrefs(kEyeShadowsUnlockedKey, eyeShadowColors);
    CommaList::SaveToPrefs(kBlushesUnlockedKey, blushes);
    CommaList::SaveToPrefs(kEyeLashesUnlockedKey, eyeLashes);
    engine::Prefs().Save();
}

void MakeUpData::DeleteChosenMakeUpFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.DeleteKey(kHairKey);
    prefs.DeleteKey(kBlushKey);
    prefs.DeleteKey(kEyeShadowKey);
    prefs.DeleteKey(kEyeLashKey);
    prefs.DeleteKey(kLipstickKey);
    prefs.Save();
}

namespace {

using Json = CatalogueReader::Json;
using Picture = CatalogueReader::Picture;

// Only lipsticks show their pictures; blushes and eye shadows are colours on a shared icon.
void ReadMakeUpItem(CatalogueReader& reader, const Json& value, const std::string& where, MakeUpItem& out,
                    Picture pictures) {
    // Just a value that is not an object stops here. Missing or unknown fields are recorded and
    // the remaining fields are still read, so one run reports as many faults as it can.
    if (!reader.CheckFields(value, where, {"itemScrollSprite", "sprite", "color", "unlocked"})) return;
    reader.ReadPicture(value, where, "itemScrollSprite", out.itemScrollSprite, pictures);
    reader.ReadPicture(value, where, "sprite", out.sprite, pictures);
    reader.ReadColor(value, where, "color", out.color);
    reader.ReadBool(value, where, "unlocked", out.unlocked);
}

} // namespace

std::optional<MakeUpData> MakeUpData::LoadFile(const std::filesystem::path& contentDir,
                                               std::string_view relativePath,
                                               std::vector<std::string>* faults) {
    CatalogueReader reader(contentDir, std::string(relativePath));
    MakeUpData data;
    // When the file cannot be opened or parsed, root is empty and the fault is already held by the
    // reader, so control drops straight to Finish.
    if (const auto root = reader.ReadFile();
        root && reader.CheckFields(*root, {},
                                   {"selectedGirlIndex", "characters", "lips", "eyeLashes", "eyeShadowColors",
                                    "hairs", "blushes"})) {
        const Json& json = *root;
        constexpr const char* kSalon = "the salon's item list";
        constexpr const char* kDrawn = "the contest's rival draw";
        // Shared by eye shadows and blushes: their two picture fields must be present but may be
        // empty, while a path that is given must still name an existing file.
        auto colourItem = [&reader](const Json& value, const std::string& where, MakeUpItem& out) {
            ReadMakeUpItem(reader, value, where, out, Picture::Optional);
        };
        reader.ReadInt(json, {}, "selectedGirlIndex", data.selectedGirlIndex);
        reader.ReadList(json, {}, "characters", data.characters, 0, "",
                        [&reader](const Json& value, const std::string& where, Girl& out) {
                            reader.ReadGirl(value, where, out);
                        });
        reader.ReadList(json, {}, "lips", data.lips, kMinLips, kSalon,
                        [&reader](const Json& value, const std::string& where, MakeUpItem& out) {
                            ReadMakeUpItem(reader, value, where, out, Picture::Required);
                        });
        reader.ReadList(json, {}, "eyeLashes", data.eyeLashes, kMinEyeLashes, kSalon,
                        [&reader](const Json& value, const std::string& where, EyeLash& out) {
                            reader.ReadEyeLash(value, where, out, Picture::Required);
                        });
        reader.ReadList(json, {}, "eyeShadowColors", data.eyeShadowColors, kMinEyeShadowColors, kSalon,
                        colourItem);
        reader.ReadList(json, {}, "hairs", data.hairs, kMinHairs, kDrawn,
                        [&reader](const Json& value, const std::string& where, DressUpItem& out) {
                            reader.ReadDressUpItem(value, where, out);
                        });
        reader.ReadList(json, {}, "blushes", data.blushes, kMinBlushes, kDrawn, colourItem);
    }
    // At this point data may be half filled. A single fault anywhere discards it, so callers never
    // receive a partial catalogue.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
