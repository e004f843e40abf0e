/*
 * Records what the shell asks of the platform in one file-level state that callers can read back.
 * Opening an address only logs and counts it, and Reset replaces the whole state at once.
 */
#include "game/shell/bridge/PlatformStandIn.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {
struct PlatformState {
    std::uint64_t backFrame = 0;
    std::string lastUrl;
    int openedCount = 0;
    bool neverSleeps = false;
};
PlatformState state;
} // namespace

void PlatformStandIn::PressBack() { state.backFrame = engine::Time::FrameCount() + 1; }

// A press during frame 10 stores 11, so the key reads as down in frame 11 alone. Zero means no
// press.
bool PlatformStandIn::BackKeyDown() { return state.backFrame != 0 && state.backFrame == engine::Time::FrameCount(); }

bool PlatformStandIn::OpenUrl(std::string_view url) {
    // The prefix match is case-sensitive, and a refusal leaves the last address and the count
    // unchanged.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        engine::Log::Warning("OpenUrl: refused \"" + std::string(url) + "\": only http and https addresses open");
        return false;
    }
    engine::Log::Info("OpenUrl: " + std::string(url));
    state.lastUrl = std::string(url);
    ++state.openedCount;
    return true;
}

const std::string& PlatformStandIn::LastOpenedUrl() { return state.lastUrl; }
int PlatformStandIn::OpenedUrlCount() { return state.openedCount; }
void PlatformStandIn::SetScreenNeverSleeps(bool value) { state.neverSleeps = value; }
bool PlatformStandIn::ScreenNeverSleeps() { return state.neverSleeps; }
void PlatformStandIn::Reset() { state = PlatformState{}; }

} // namespace game

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] { game::PlatformStandIn::Reset(); })
