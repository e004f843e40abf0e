/*
 * Fills its node with copies of an entry template, set out in lines of a fixed number of lanes,
 * and stretches the node to hold them. Each entry's place follows from how many were added before
 * it, so the order of Add calls is the order on screen. Clear empties the node and also drops the
 * reset action, so BindReset has to come after it.
 */
#include "game/shell/ItemList.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
engine::Node* ChildAt(const engine::Node* node, int index) {
    // The sign is tested before the cast, so a negative index means no such child.
    return node && index >= 0 ? node->Child(static_cast<std::size_t>(index)) : nullptr;
}
} // namespace

void ItemList::Clear() {
    resetAction.Disconnect();
    for (const auto& entry : entries)
        if (engine::Node* node = entry.Get()) engine::Engine::Get().Destroy(node);
    entries.clear();
    // Entries made outside this list (authored ones) go too: the list shows one category only.
    for (const auto& child : GetNode()->Children())
        if (!child->IsDestroyPending()) engine::Engine::Get().Destroy(child.get());
    // Moves the content back to its start, so a new category does not open at the old scroll
    // position.
    GetNode()->SetAnchoredPosition({0, 0});
}

engine::Node* ItemList::Add(const engine::Node& entryTemplate, const Icon& icon, bool locked,
                            std::function<void()> onClick) {
    engine::Node* entry = engine::Engine::Get().Instantiate(entryTemplate, GetNode());
    entry->SetActive(true); // a template kept hidden in the scene makes hidden copies
    // The entry is placed before it is recorded, so the count is still its own position, 0 for the
    // first. Grow comes after and counts it in.
    Place(*entry, entries.size());
    entries.emplace_back(entry);
    Grow(entryTemplate);

    if (auto* image =
            ChildAt(entry, iconChild) ? ChildAt(entry, iconChild)->GetComponent<engine::Image>() : nullptr) {
        if (!icon.picture.empty()) image->SetSprite(icon.picture);
        if (icon.tint) image->color = *icon.tint;
        if (icon.preserveAspect) image->preserveAspect = true;
    }
    if (engine::Node* lock = ChildAt(entry, lockChild)) lock->SetActive(locked);
    if (auto* button = entry->GetComponent<Button>()) {
        if (onClick) button->onClick.AddListener(std::move(onClick));
    } else if (entries.size() == 1) {
        // Only the first entry warns, so a long list gives one message.
        engine::Log::Warning("ItemList " + GetNode()->Path() + ": the entry template " +
                             entryTemplate.Name() + " has no Button, so its entries cannot be tapped");
    }
    return entry;
}

void ItemList::Place(engine::Node& entry, std::size_t position) const {
    // A lane count below 1 is taken as 1, which also avoids a division by zero.
    const std::size_t perLine = static_cast<std::size_t>(std::max(lanes, 1));
    const std::size_t lineIndex = position / perLine; // whole lines before this entry
    const auto line = static_cast<float>(lineIndex);
    const auto lane = static_cast<float>(position % perLine);
    const engine::Vec2 cell = entry.RectSize() + spacing;
    const engine::Vec2 offset = horizontal ? engine::Vec2{line * cell.x, -lane * cell.y}
                                           : engine::Vec2{lane * cell.x, -line * cell.y};
    // The copy starts at the template's position, so the template marks where the first entry
    // sits.
    entry.SetAnchoredPosition(entry.AnchoredPosition() + offset);
}

void ItemList::Grow(const engine::Node& entryTemplate) {
    engine::Node* content = GetNode();
    if (!content->HasRect() || !entryTemplate.HasRect()) return;
    const std::size_t perLine = static_cast<std::size_t>(std::max(lanes, 1));
    // Rounds up: 7 entries in 3 lanes give (7 + 2) / 3 = 3 lines.
    const std::size_t lineCount = (entries.size() + perLine - 1) / perLine; // the last one may be part-full
    const auto lines = static_cast<float>(lineCount);
    const engine::Vec2 cell = entryTemplate.RectSize() + spacing;
    const engine::Vec2 start = entryTemplate.AnchoredPosition();
    // From the content's edge to the far side of the last line, as the first entry sits from it.
    engine::Vec2 size = content->SizeDelta();
    // Half an entry leads from its middle to its far edge. In a vertical list with start.y -60,
    // height 100, spacing 10, 3 lines and padding 20, the height is 60 + 50 + 220 + 20 = 350.
    if (horizontal)
        size.x = start.x + entryTemplate.RectSize().x / 2 + (lines - 1) * cell.x + padding;
    else
        size.y = -start.y + entryTemplate.RectSize().y / 2 + (lines - 1) * cell.y + padding;
    content->SetSizeDelta(size);
}

void ItemList::BindReset(Button* reset, std::function<void()> action) {
    // The old action goes first, so one tap cannot run two; a null button or empty action leaves
    // none bound.
    resetAction.Disconnect();
    if (reset && action) resetAction = reset->onClick.Connect(std::move(action));
}

engine::Node* ItemList::Entry(std::size_t position) const {
    return position < entries.size() ? entries[position].Get() : nullptr;
}

// Returns false when the position is outside the list, its entry is gone or it has no lock child.
bool ItemList::HideLockMark(std::size_t position) {
    engine::Node* lock = ChildAt(Entry(position), lockChild);
    if (!lock) return false;
    lock->SetActive(false);
    return true;
}

} // namespace game

TIARA_REGISTER(game::ItemList)
