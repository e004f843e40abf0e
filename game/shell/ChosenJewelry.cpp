#include "game/shell/ChosenJewelry.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#include <string>

namespace game {

void ChosenJewelry::Choose(int kind) {
    if (kind < 0 || kind > 3) {
        engine::Log::Warning("SetJewelryType: " + std::to_string(kind) + " names no kind of piece; keeping " +
                             std::to_string(static_cast<int>(type)));
        return;
    }
    type = static_cast<JewelryType>(kind);
}

} // namespace game

// A fresh start of the game in the same process opens the workshop for earrings until a map button
// chooses.
TIARA_PROCESS_RESET([] { game::ChosenJewelry::type = game::JewelryType::Earrings; })
