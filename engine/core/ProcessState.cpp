/*
 * Keeps resets in a function-local static, so registrations made during static initialisation find
 * the list built; Time is reset before they run.
 */
#include "engine/core/ProcessState.h"

#include "engine/core/Time.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void ProcessState::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ProcessState::ResetAll() {
    Time::Reset();
    for (auto& r : Resets())
        r();
}

} // namespace engine
