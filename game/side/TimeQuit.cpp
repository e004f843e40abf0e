/*
 * Saves the leaving time through DailyRewards on pause and quit, but only once dayEvaluated is
 * set; until then the earlier stored time stays for the streak to be measured against.
 */
#include "game/side/TimeQuit.h"

#include "engine/core/Engine.h"
#include "game/side/DailyRewards.h"

namespace game {

void TimeQuit::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
}

void TimeQuit::OnApplicationPause(bool paused) {
    if (paused && DailyRewards::dayEvaluated) DailyRewards::StoreTimeNow();
}

void TimeQuit::OnApplicationQuit() {
    if (DailyRewards::dayEvaluated) DailyRewards::StoreTimeNow();
}

} // namespace game

TIARA_REGISTER(game::TimeQuit)
