#pragma once
// Scene changes behind the "Transition" overlay, with the interstitial that every second change of
// a kind brings, and the loading panel. MenuManager's wired scene methods forward here.

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace game {

class SceneTransition {
public:
    /// How long the overlay covers the screen before the interstitial is due, then before the load.
    static constexpr float kCoverSeconds = 0.4f;
    static constexpr float kLoadSeconds = 0.8f;
    /// The interstitial IDs a transition can count toward: the contest's and the map's. Every other
    /// value asks for none; a used ID becomes kUsedInterstitial.
    static constexpr int kContestInterstitial = 3;
    static constexpr int kMapInterstitial = 2;
    static constexpr int kUsedInterstitial = -1;
    /// The canvas child that covers the change, and the state of its animation that fades it out.
    static constexpr const char* kOverlay = "Transition";
    static constexpr const char* kRevealState = "Reveal";

    /// Shows the canvas's "Transition" overlay at once; 0.4 s later counts the transition toward
    /// `*interstitialId` (read then, so a button may set it after starting the transition) and sets
    /// a counted ID to kUsedInterstitial; 0.8 s after that loads `scene`. When the scene does not
    /// come (not in the list, or unreadable), the overlay is uncovered the frame after, so the
    /// player can go on where she was. `interstitialId` is a field of the behaviour that runs this
    /// routine, so it lives as long as the routine does.
    static engine::Routine Run(engine::Ref<engine::Node> canvas, std::string scene, int* interstitialId);

    /// Counts one transition toward `interstitialId` and shows an interstitial every second time of
    /// that kind (the counters live for the process). False, counting nothing, for an ID of no kind.
    static bool CountInterstitial(int interstitialId);

    /// Fades the canvas's overlay out (hides it at once without its reveal); it takes no taps from
    /// the moment this is called.
    static void Uncover(engine::Node* canvas);

    /// Activates the canvas's "LoadingMenu" and plays its arrival.
    static void ShowLoadingPanel(engine::Node* canvas);
};

} // namespace game
