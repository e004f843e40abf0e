#pragma once
// Behaviour: a component with game logic that can run routines.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    /// A copy starts with no routines of its own.
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    /// Runs `routine` at once up to its first wait. On an inactive behaviour it logs and returns an
    /// empty handle, since the routine would be ended at once anyway.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int RunningRoutineCount() const { return routines.Count(); }

private:
    void EndRoutines() override { StopAllRoutines(); }

    RoutineGroup routines; // ends what is still running when the behaviour goes
};

} // namespace engine
