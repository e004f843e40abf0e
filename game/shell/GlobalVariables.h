#pragma once
// Process-wide state that outlives scenes: the interstitial counters and the designed main stones.
// Its object survives scene loads. The finished stone of each kind is also kept in the store
// (JewelryData::MainStoneKey), so the game comes back with it after a restart.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/JewelryType.h"
#include "game/catalogue/MainStoneStruct.h"

#include <string>

namespace game {

class GlobalVariables : public engine::Behaviour {
    TIARA_COMPONENT(GlobalVariables)
public:
    /// Transitions with interstitial ID 3 and 2; both start at 1 in every process and are never saved.
    static inline int checkInterstitalTimesCalled = 1;
    static inline int mapIntersttiialTimesCalled = 1;

    /// The stone being designed in the workshop.
    static inline MainStoneStruct DecoratedMainStoneData{};
    /// The finished stone of each kind of piece, for every later scene of this run and, through the
    /// store, the next.
    static inline MainStoneStruct necklaceMainStoneData{};
    static inline MainStoneStruct braceletMainStoneData{};
    static inline MainStoneStruct tiaraMainStoneData{};
    static inline MainStoneStruct earringMainStoneData{};

    /// The finished stone of a kind; nullptr for an unknown kind.
    static MainStoneStruct* MainStoneDataOf(JewelryType type);
    /// Every record back to a new one, as at the start of the program.
    static void ClearMainStones();
    /// Keeps the kind's finished stone in the store; a record without a stone takes the key away.
    static void StoreMainStone(JewelryType type, const JewelryData& catalogue);
    /// The four kind records from the store, read against `catalogue`; a stored stone that cannot
    /// be read is left out with a warning.
    static void RestoreMainStones(const JewelryData& catalogue);

    /// The catalogue the stored stones name their shapes, patterns and stickers in.
    std::string jewelryDataFile{JewelryData::kCatalogueFile};

    /// Switches the whole log off for the rest of the process.
    void DisableLog();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<GlobalVariables>& t) {
        t.Field("jewelryData", &GlobalVariables::jewelryDataFile)
            .Method("DisableLog", &GlobalVariables::DisableLog);
    }
};

} // namespace game
