#pragma once
// What a room's controller offers the rewarded-video reward: the ad service finds the controller
// named by the item key (by its object's name) and hands it the key's category and position. The
// ad service knows no room; a room whose items can be unlocked for a video implements this.

#include <string_view>

namespace game {

class IRewardedUnlock {
public:
    enum class Outcome {
        Unlocked,        ///< the item is unlocked and its lock mark on screen hidden
        UnknownCategory, ///< no list of this room has that category word: nothing changed
        OutsideList,     ///< the position is no item of the category's list: nothing changed
    };

    virtual ~IRewardedUnlock() = default;
    /// Unlocks item `position` of the category's list in the room's catalogue copy and hides that
    /// item's lock mark in the list on screen.
    virtual Outcome UnlockRewardedItem(std::string_view category, int position) = 0;
    /// Writes the catalogue's unlock lists (the store flushes them).
    virtual void SaveRewardedUnlocks() = 0;
};

} // namespace game
