#pragma once
// Shows the chosen princess where a scene shows her by herself (the map): of its node's children,
// one figure per princess in catalogue order, only the one of the stored choice stays active.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class ChosenPrincess : public engine::Behaviour {
    TIARA_COMPONENT(ChosenPrincess)
public:
    void Start() override;
    /// The child shown: the stored choice, or the first princess when none is stored or the stored
    /// position has no figure here.
    int Shown() const { return shown; }

    static void Reflect(engine::TypeBuilder<ChosenPrincess>&) {}

private:
    int shown = -1;
};

} // namespace game
