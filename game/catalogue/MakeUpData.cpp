/*
 * Builds the make-up catalogue from its JSON file and carries its unlock flags to and from the
 * preference store. LoadFile yields the authored state; LoadDataFromPrefs lays the saved state
 * over it and needs the lists filled first, because flags are set by position. One table of rows
 * ties each list to its store key and drives both merging and storing. Erasing the chosen items
 * uses a separate set of keys and leaves the flags alone.
 */
#include "game/catalogue/MakeUpData.h"

#include "engine/store/PreferenceStore.h"
#include "game/catalogue/CatalogueReader.h"

namespace game {

namespace {
// The row order is the merge order. Each row gets its flag reader and setter from the member
// pointer, so a list without a row here is neither merged nor stored.
constexpr UnlockList<MakeUpData> kUnlockRows[] = {
    UnlockListOf<&MakeUpData::hairs>(MakeUpData::kHairsUnlockedKey, "hairs"),
    UnlockListOf<&MakeUpData::lips>(MakeUpData::kLipsUnlockedKey, "lips"),
    UnlockListOf<&MakeUpData::eyeShadowColors>(MakeUpData::kEyeShadowsUnlockedKey, "eyeShadowColors"),
    UnlockListOf<&MakeUpData::blushes>(MakeUpData::kBlushesUnlockedKey, "blushes"),
    UnlockListOf<&MakeUpData::eyeLashes>(MakeUpData::kEyeLashesUnlockedKey, "eyeLashes"),
};
} // namespace

// UnlockLists keeps only a span over the rows, so the table must live as long as this object,
// which its namespace scope ensures.
const UnlockLists<MakeUpData> MakeUpData::kUnlockLists{CommaList::Reader::Words, kUnlockRows};

void MakeUpData::LoadDataFromPrefs() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // Without a stored key the index already in the catalogue stays.
    if (prefs.HasKey(kSelectedGirlKey)) selectedGirlIndex = prefs.GetInt(kSelectedGirlKey);
    // An item the catalogue itself unlocks stays unlocked even when the saved list does not name
    // it.
    kUnlockLists.Merge(*this);
}

void MakeUpData::SaveDataToPrefs() const {
    kUnlockLists.Store(*this);
}

void MakeUpData::DeleteChosenMakeUpFromPrefs() {
    EraseChoices(kChosenKeys);
}

namespace {

using Json = CatalogueReader::Json;
using Picture = CatalogueReader::Picture;

// Only lipsticks show their pictures; blushes and eye shadows are colours on a shared icon.
void ReadMakeUpItem(CatalogueReader& reader, const Json& value, const std::string& where, MakeUpItem& out,
                    Picture pictures) {
    // When the field check fails, none of the fields is read and `out` keeps its defaults.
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
    // A failure here skips all the lists but still reaches Finish below, which decides the result
    // and receives `faults`.
    if (const auto root = reader.ReadFile();
        root && reader.CheckFields(*root, {},
                                   {"selectedGirlIndex", "characters", "lips", "eyeLashes", "eyeShadowColors",
                                    "hairs", "blushes"})) {
        const Json& json = *root;
        // These two texts go with the minimum sizes and name what needs them.
        constexpr const char* kSalon = "the salon's item list";
        constexpr const char* kDrawn = "the contest's rival draw";
        // Shared by the two colour lists; lips need their own reader because their pictures are
        // required.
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
    // A partly filled `data` is never handed out: the caller gets a complete catalogue or nothing.
    if (!reader.Finish(faults)) return std::nullopt;
    return data;
}

} // namespace game
