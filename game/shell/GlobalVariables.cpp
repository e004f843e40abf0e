/*
 * Holds the designed main stones in static records and mirrors the finished ones as text in the
 * preference store. Awake empties the records and then fills them from the store, reading the
 * texts against the jewelry catalogue; StoreMainStone goes the other way for one kind. Both
 * directions find the record through MainStoneDataOf. The records belong to the process and not to
 * a node, so they can be used without an instance.
 */
#include "game/shell/GlobalVariables.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Content.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

void GlobalVariables::DisableLog() {
    engine::Log::SetEnabled(false);
}

namespace {
// Awake's check and the restore loop both walk this list. A new kind needs an entry here and a
// case in MainStoneDataOf, whose result the restore loop uses without a null test.
constexpr std::array<JewelryType, 4> kKinds = {JewelryType::Necklace, JewelryType::Tiara,
                                               JewelryType::Bracelet, JewelryType::Earrings};
} // namespace

void GlobalVariables::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
    // Every new holder starts the designs afresh, also a second one in a reloaded first scene, and
    // takes back the finished stones a player made before.
    ClearMainStones();
    // Without a store the cleared records simply stand.
    if (!engine::HasPrefs()) return;
    const engine::PreferenceStore& prefs = engine::Prefs();
    const bool anyStored = std::any_of(kKinds.begin(), kKinds.end(), [&prefs](JewelryType t) {
        return prefs.HasKey(JewelryData::MainStoneKey(t));
    });
    if (!anyStored) return; // no catalogue to read before a first stone is finished
    if (const std::optional<JewelryData> catalogue =
            JewelryData::LoadFile(engine::Content::Root(), jewelryDataFile))
        RestoreMainStones(*catalogue);
    else
        engine::Log::Warning("GlobalVariables: the jewelry catalogue " + jewelryDataFile +
                             " cannot be read; the finished main stones are left out");
}

void GlobalVariables::StoreMainStone(JewelryType type, const JewelryData& catalogue) {
    const MainStoneStruct* record = MainStoneDataOf(type);
    const std::string_view key = JewelryData::MainStoneKey(type);
    // An unknown kind has no record, and a kind without a key has no place in the store; either
    // way nothing is written.
    if (!record || key.empty()) return;
    if (record->HasStone())
        engine::Prefs().SetString(key, record->ToStoredText(catalogue, key));
    else
        engine::Prefs().DeleteKey(key);
}

void GlobalVariables::RestoreMainStones(const JewelryData& catalogue) {
    const engine::PreferenceStore& prefs = engine::Prefs();
    for (JewelryType type : kKinds) {
        const std::string_view key = JewelryData::MainStoneKey(type);
        if (!prefs.HasKey(key)) continue;
        if (prefs.TypeOf(key) != engine::PreferenceStore::Type::String) {
            engine::Log::Warning("the stored main stone \"" + std::string(key) +
                                 "\" is not a text; the stone is left out");
            // A bad entry costs only its own kind; the loop goes on with the others.
            continue;
        }
        // The record is replaced only when the text could be read. Otherwise it keeps its value,
        // which after Awake's clearing is an empty one.
        if (std::optional<MainStoneStruct> stone =
                MainStoneStruct::FromStoredText(prefs.GetString(key), catalogue, key))
            *MainStoneDataOf(type) = std::move(*stone);
    }
}

// Only memory is cleared, including the stone still being designed; the stored texts stay.
void GlobalVariables::ClearMainStones() {
    DecoratedMainStoneData = MainStoneStruct{};
    necklaceMainStoneData = MainStoneStruct{};
    braceletMainStoneData = MainStoneStruct{};
    tiaraMainStoneData = MainStoneStruct{};
    earringMainStoneData = MainStoneStruct{};
}

// The pointer leads to the shared static record, so writing through it changes the stone for every
// user.
MainStoneStruct* GlobalVariables::MainStoneDataOf(JewelryType type) {
    switch (type) {
    case JewelryType::Necklace:
        return &necklaceMainStoneData;
    case JewelryType::Tiara:
        return &tiaraMainStoneData;
    case JewelryType::Bracelet:
        return &braceletMainStoneData;
    case JewelryType::Earrings:
        return &earringMainStoneData;
    }
    return nullptr;
}

} // namespace game

TIARA_REGISTER(game::GlobalVariables)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    // Statics keep their values when the game starts again in one process, so these must match the
    // initial values in the class.
    game::GlobalVariables::checkInterstitalTimesCalled = 1;
    game::GlobalVariables::mapIntersttiialTimesCalled = 1;
    game::GlobalVariables::ClearMainStones();
})
