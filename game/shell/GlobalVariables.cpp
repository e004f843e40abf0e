#include "game/shell/GlobalVariables.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace game {

void GlobalVariables::DisableLog() {
    engine::Log::SetEnabled(false);
}

void GlobalVariables::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
    // Every new holder starts the designs afresh, also a second one in a reloaded first scene.
    ClearMainStones();
}

void GlobalVariables::ClearMainStones() {
    DecoratedMainStoneData = MainStoneStruct{};
    necklaceMainStoneData = MainStoneStruct{};
    braceletMainStoneData = MainStoneStruct{};
    tiaraMainStoneData = MainStoneStruct{};
    earringMainStoneData = MainStoneStruct{};
}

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
    game::GlobalVariables::checkInterstitalTimesCalled = 1;
    game::GlobalVariables::mapIntersttiialTimesCalled = 1;
    game::GlobalVariables::ClearMainStones();
})
