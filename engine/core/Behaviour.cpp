/*
 * Starts and stops routines on the current scheduler, handing it this component's group so that
 * its routines can be ended together.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <string>

namespace engine {

Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!GetNode() || !GetNode()->ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on " +
                     (GetNode() ? GetNode()->Path() : std::string("a detached component")) +
                     ": its node is inactive");
        return {};
    }
    return RoutineScheduler::Current().Start(&routines, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    // With no current scheduler there is nothing to stop, so stopping is a no-op then;
    // StartRoutine does need one.
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().StopAll(&routines);
}

} // namespace engine
