#pragma once
// The item list the rooms share, on a scroll list's content node: one entry per catalogue item,
// copied from the room's template in catalogue order, so the entry at position i shows item i
// (the rewarded unlock finds an item's lock mark by that position). An entry shows the item on
// its icon child and carries a lock mark child, shown while the item is locked; a tap calls the
// room's action for that item. The list also holds the action it gives the list's reset button,
// so opening another category rebinds the button instead of stacking a second action.
//
// Entries are laid out from the template's own place: the next one `spacing` beyond the last,
// `lanes` to a line (columns of a list that grows downward, rows of one that grows rightward), and
// the content node grows to hold them all.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/catalogue/Color.h"
#include "game/shell/EngineParts.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ItemList : public engine::Component {
    TIARA_COMPONENT(ItemList)
public:
    /// What an entry's icon shows: a picture, or the template's picture tinted, or both.
    struct Icon {
        std::string picture;         ///< empty keeps the template's picture
        std::optional<Color> tint;   ///< none keeps the template's colour
        bool preserveAspect = false; ///< true switches the icon to keep the picture's proportions
    };

    int iconChild = 0;          ///< the entry's child that shows the item
    int lockChild = 1;          ///< the entry's child that is the lock mark
    int lanes = 1;              ///< entries side by side on one line
    bool horizontal = false;    ///< the list grows rightward instead of downward
    engine::Vec2 spacing{0, 0}; ///< gap between neighbouring entries
    float padding = 0;          ///< room kept after the last line

    /// Empties the list (the entries go at the end of the frame), takes its action off the reset
    /// button, and scrolls back to the start.
    void Clear();
    /// Adds a copy of `entryTemplate` as the next entry and returns it.
    engine::Node* Add(const engine::Node& entryTemplate, const Icon& icon, bool locked,
                      std::function<void()> onClick);
    /// Gives `reset` this list's reset action, replacing the one given before.
    void BindReset(Button* reset, std::function<void()> action);
    /// Hides the lock mark of the entry at `position`; false when there is no such entry.
    bool HideLockMark(std::size_t position);

    std::size_t Count() const { return entries.size(); }
    /// The entry at `position`, or nullptr.
    engine::Node* Entry(std::size_t position) const;

    static void Reflect(engine::TypeBuilder<ItemList>& t) {
        t.Field("iconChild", &ItemList::iconChild)
            .Field("lockChild", &ItemList::lockChild)
            .Field("lanes", &ItemList::lanes)
            .Field("horizontal", &ItemList::horizontal)
            .Field("spacing", &ItemList::spacing)
            .Field("padding", &ItemList::padding)
            .Method("Clear", &ItemList::Clear);
    }

private:
    void Place(engine::Node& entry, std::size_t position) const;
    void Grow(const engine::Node& entryTemplate);

    // Not the content node's children: entries cleared this frame are still among those.
    std::vector<engine::Ref<engine::Node>> entries;
    engine::Connection resetAction;
};

} // namespace game
