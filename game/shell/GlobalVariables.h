#pragma once
// Process-wide state that outlives scenes: the interstitial counters and, once the workshop's
// main-stone record exists, the designed main stones. Its object survives scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

// The main-stone record is written by the workshop and read by the look loader, both above the
// shell, so it is to live with the other shared records in catalogue/.
#if __has_include("game/catalogue/MainStoneStruct.h")
#include "game/catalogue/MainStoneStruct.h"
#define TIARA_HAS_MAIN_STONE_STRUCT 1
#endif

namespace game {

class GlobalVariables : public engine::Behaviour {
    TIARA_COMPONENT(GlobalVariables)
public:
    /// Transitions with interstitial ID 3 and 2; both start at 1 in every process and are never saved.
    static inline int checkInterstitalTimesCalled = 1;
    static inline int mapIntersttiialTimesCalled = 1;

#ifdef TIARA_HAS_MAIN_STONE_STRUCT
    static inline MainStoneStruct DecoratedMainStoneData{};
    static inline MainStoneStruct necklaceMainStoneData{};
    static inline MainStoneStruct braceletMainStoneData{};
    static inline MainStoneStruct tiaraMainStoneData{};
    static inline MainStoneStruct earringMainStoneData{};
#endif

    /// Switches the whole log off for the rest of the process.
    void DisableLog();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<GlobalVariables>& t) {
        t.Method("DisableLog", &GlobalVariables::DisableLog);
    }
};

} // namespace game
