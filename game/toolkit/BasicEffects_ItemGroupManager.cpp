/*
 * Walks a counter through the item list. Both step methods check the counter, act on an item,
 * advance, and fire the event once the counter reaches the list size. Activating shows the item
 * after the current one, while deactivating hides the current one. With three items and a counter
 * at 0, either method fires the event on its third call.
 */
#include "game/toolkit/BasicEffects_ItemGroupManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/toolkit/ToolkitLog.h"

#include <string>

namespace game {

TIARA_REGISTER(BasicEffects_ItemGroupManager)

void BasicEffects_ItemGroupManager::SetCounterToZero() {
    counter = 0;
    warnedPastTheEnd = false;
}

void BasicEffects_ItemGroupManager::SetCounterToMax() {
    // Points at the last item, so the next step finishes the group. An empty list gives -1, which
    // CounterInList turns down.
    counter = Count() - 1;
    warnedPastTheEnd = false;
}

engine::Node* BasicEffects_ItemGroupManager::ItemAt(int index) const {
    // The index is not checked here, so callers test it against the list first; they also test the
    // result for null.
    return items[static_cast<std::size_t>(index)].Get();
}

bool BasicEffects_ItemGroupManager::CounterInList(const char* operation) {
    if (counter >= 0 && counter < Count()) return true;
    if (!warnedPastTheEnd) {
        // Both step methods share this flag, so a warning from one silences the other until a
        // counter setter clears it.
        warnedPastTheEnd = true;
        engine::Log::Warning(std::string(kTypeName) + "." + operation + " on " + GetNode()->Path() +
                             ": counter " + std::to_string(counter) + " is past the " +
                             std::to_string(Count()) +
                             " items of the group; nothing changes until the counter is set again");
    }
    return false;
}

void BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward(bool destroyPrevious) {
    if (!CounterInList("Effect_ActivateOneByOneForward")) return;
    if (destroyPrevious)
        if (engine::Node* previous = ItemAt(counter)) engine::Engine::Get().Destroy(previous);
    ++counter;
    toolkit::Write(engine::LogLevel::Info, "Counter: ", counter, " List count: ", Count());
    if (counter < Count()) {
        if (engine::Node* next = ItemAt(counter)) next->SetActive(true);
        return;
    }
    // The counter already equals the list size here and is not touched afterwards, so a listener
    // that sets it back to zero keeps that value.
    finishedGroupOfItems.Invoke();
    engine::Log::Info("Group of items finished");
}

void BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward(bool destroyPrevious) {
    if (!CounterInList("Effect_DeactivateOneByOneForward")) return;
    if (engine::Node* current = ItemAt(counter)) {
        current->SetActive(false);
        if (destroyPrevious) engine::Engine::Get().Destroy(current);
    }
    ++counter;
    if (counter >= Count()) finishedGroupOfItems.Invoke();
}

} // namespace game
