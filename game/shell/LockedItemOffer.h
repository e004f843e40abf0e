#pragma once
// A tap on a locked item, the same in every room: the item's key becomes the pending unlock
// (AdsManager::watchVideoForItem) and the canvas's MenuManager asks whether to watch a video. Yes
// shows the rewarded video when one is ready, else the room's not-ready message; either way the
// ad service then checks again, so the next offer sees the current state. What the reward
// unlocks is the ad service's dispatch (IRewardedUnlock).

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

class LockedItemOffer {
public:
    static constexpr const char* kTitle = "Watch video?";
    static constexpr const char* kQuestion = "Watch video to unlock item?";
    static constexpr const char* kNotReadyTitle = "VIDEO NOT READY";
    static constexpr const char* kNotReadyText = "Video not ready, please try again later!";

    /// Stores `itemKey` as the pending unlock and asks the question; `videoNotReady` is what yes
    /// does without a video (the room's not-ready message).
    static void Offer(engine::Node* canvas, const std::string& itemKey, std::function<void()> videoNotReady);
    /// The yes answer.
    static void WatchVideo(const std::function<void()>& videoNotReady);
    /// The not-ready message on the canvas's message pop-up; nothing when the scene has none.
    static void ShowVideoNotReady(engine::Node* canvas);
};

} // namespace game
