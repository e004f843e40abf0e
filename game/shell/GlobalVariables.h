#pragma once
// Process-wide state that outlives scenes: the interstitial counters and the designed main stones.
// Its object survives scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/catalogue/JewelryType.h"
#include "game/catalogue/MainStoneStruct.h"

namespace game {

class GlobalVariables : public engine::Behaviour {
    TIARA_COMPONENT(GlobalVariables)
public:
    /// Transitions with interstitial ID 3 and 2; both start at 1 in every process and are never saved.
    static inline int checkInterstitalTimesCalled = 1;
    static inline int mapIntersttiialTimesCalled = 1;

    /// The stone being designed in the workshop.
    static inline MainStoneStruct DecoratedMainStoneData{};
    /// The finished stone of each kind of piece, for every later scene of this run; a restart
    /// loses them (they are never saved).
    static inline MainStoneStruct necklaceMainStoneData{};
    static inline MainStoneStruct braceletMainStoneData{};
    static inline MainStoneStruct tiaraMainStoneData{};
    static inline MainStoneStruct earringMainStoneData{};

    /// The finished stone of a kind; nullptr for an unknown kind.
    static MainStoneStruct* MainStoneDataOf(JewelryType type);
    /// Every record back to a new one, as at the start of the program.
    static void ClearMainStones();

    /// Switches the whole log off for the rest of the process.
    void DisableLog();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<GlobalVariables>& t) {
        t.Method("DisableLog", &GlobalVariables::DisableLog);
    }
};

} // namespace game
