#pragma once
// Steps through a list of objects one by one (hints, stars, stages of a picture), showing or hiding
// one more at each call, and fires `finishedGroupOfItems` when the list has been stepped through.
//
// The counter only moves forward. Once the group is finished a step has nothing left to show or
// hide: it says so once and changes nothing, until the counter is set again.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace game {

class BasicEffects_ItemGroupManager : public engine::Behaviour {
    TIARA_COMPONENT(BasicEffects_ItemGroupManager)
public:
    /// The group in showing order; the item at 0 is expected to be visible from the start.
    std::vector<engine::Ref<engine::Node>> items;
    engine::Event<> finishedGroupOfItems;
    /// The current item; 0 when the scene starts.
    int counter = 0;

    void SetCounterToZero();
    void SetCounterToMax();
    /// Shows the next item (destroying the current one first when asked); fires the event on the
    /// call after the last item has been shown.
    void Effect_ActivateOneByOneForward(bool destroyPrevious);
    /// Hides the current item (and destroys it when asked) and moves on; fires the event in the
    /// call that hides the last item.
    void Effect_DeactivateOneByOneForward(bool destroyPrevious);

    static void Reflect(engine::TypeBuilder<BasicEffects_ItemGroupManager>& t) {
        t.Field("items", &BasicEffects_ItemGroupManager::items)
            .Field("finishedGroupOfItems", &BasicEffects_ItemGroupManager::finishedGroupOfItems)
            .Field("counter", &BasicEffects_ItemGroupManager::counter)
            .Method("SetCounterToZero", &BasicEffects_ItemGroupManager::SetCounterToZero)
            .Method("SetCounterToMax", &BasicEffects_ItemGroupManager::SetCounterToMax)
            .Method("Effect_ActivateOneByOneForward",
                    &BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward)
            .Method("Effect_DeactivateOneByOneForward",
                    &BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward);
    }

private:
    int Count() const { return static_cast<int>(items.size()); }
    /// Whether `counter` names an item; otherwise warns (once until the counter is set again).
    bool CounterInList(const char* operation);
    engine::Node* ItemAt(int index) const;

    bool warnedPastTheEnd = false;
};

} // namespace game
