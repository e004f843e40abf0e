#pragma once
// The companion who walks the princess into the contest, picked in the "GroomChoose" scene: a
// prince, a princess friend, a unicorn, a puppy. The choice is a position in the scene's list of
// companions, kept for one visit; the contest shows the companion at that position beside her.
//
// Both scenes lay the companions out in the same order: the choose scene's cards under
// "Canvas/Companions", the contest's pictures under the player's figure, in "Companion".

#include "engine/core/Node.h"

#include <optional>
#include <string_view>

namespace game {

class Companions {
public:
    /// int, the chosen companion's position; missing until one is chosen in this visit.
    static constexpr std::string_view kChosenCompanionKey = "ChosenCompanion";
    /// The holder of the companions below the contest figure's root, one child per companion.
    static constexpr std::string_view kHolder = "Companion";

    /// The stored choice when it is a position among `count` companions; nothing when none is
    /// stored, and nothing with one warning when the stored value is no such position.
    static std::optional<int> Chosen(int count);
    static void Choose(int position);
    /// The home scene's new visit: the princess walks in alone until a companion is chosen again.
    static void Forget();
    /// Shows the chosen companion below `figureRoot`'s holder and hides the others (all of them,
    /// and the holder, when none is chosen).
    static void ShowChosen(engine::Node* figureRoot);
};

} // namespace game
