#pragma once
// Process-wide values (class-level fields of the game, engine clocks) that a fresh start of the game
// sets anew. A restart in the same process (the play-script `restart`) runs every reset, so it sees
// the same state as a relaunch would.

#include <functional>

#ifndef TIARA_CONCAT
#define TIARA_CONCAT_INNER(a, b) a##b
#define TIARA_CONCAT(a, b) TIARA_CONCAT_INNER(a, b)
#endif

namespace engine {

class ProcessState {
public:
    /// Registers a function that puts some process-wide state back to its start-up value.
    static void OnReset(std::function<void()> reset);
    /// Runs every registered reset, in registration order.
    static void ResetAll();
};

/// In a .cpp: `TIARA_PROCESS_RESET([] { MenuManager::appJustStarted = true; });`
#define TIARA_PROCESS_RESET(fn)                                                                              \
    namespace {                                                                                              \
    [[maybe_unused]] const bool TIARA_CONCAT(tiaraProcessReset,                                              \
                                             __COUNTER__) = (::engine::ProcessState::OnReset(fn), true);     \
    }

} // namespace engine
