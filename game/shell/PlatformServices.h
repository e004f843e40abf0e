#pragma once
// Pages outside the game. The game holds no handle on the platform, so the program that made the
// platform hands over how to open a page (engine::UrlGate::OpenUrl, which asks a grown-up first
// through the parental gate, opens only http and https addresses, and then has the platform
// launch it).

#include "engine/ui/ParentalGate.h"

#include <functional>
#include <string>

namespace game {

class PlatformServices {
public:
    using UrlOpener = std::function<void(const std::string&)>;

    /// Set by the program at start-up: `[&urls](const std::string& u) { urls.OpenUrl(u); }`.
    static void SetUrlOpener(UrlOpener opener);
    /// Refuses anything but http and https with a log line; without an opener logs that no page opens.
    static void OpenUrl(const std::string& url);
    /// The grown-up check drawn like the game's other panels: its pop-up panel, its pink buttons
    /// for keys, its close button, its title and text colours. The program gives it to
    /// engine::ParentalGate::SetStyle at start-up.
    static engine::ParentalGateStyle GateStyle();
};

} // namespace game
