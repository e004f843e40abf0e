#pragma once
// Stands in for the platform services the shell needs (back key, opening a page outside the game,
// screen sleep) until engine/input and engine/platform land. Only http and https addresses are
// accepted; the real platform layer adds the grown-up check before anything opens.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class PlatformStandIn {
public:
    /// The back key goes down in the next frame (what a press between frames does).
    static void PressBack();
    /// True in the frame in which the back key went down.
    static bool BackKeyDown();

    /// Opens an http or https address outside the game; anything else is refused with a log line.
    /// Returns whether the address was handed on.
    static bool OpenUrl(std::string_view url);
    /// The last address handed on (tests), empty when none.
    static const std::string& LastOpenedUrl();
    static int OpenedUrlCount();

    static void SetScreenNeverSleeps(bool value);
    static bool ScreenNeverSleeps();

    /// Back to the start-up state (tests, a restart in the same process).
    static void Reset();
};

} // namespace game
