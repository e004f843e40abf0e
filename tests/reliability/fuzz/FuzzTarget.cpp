/*
 * Keeps the shared target list and the process-wide setup for loaders.
 */
#include "tests/reliability/fuzz/FuzzTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"

namespace reliability {

std::vector<FuzzTargetInfo>& FuzzTargets() {
    // Built on first call, so static registrations in other files can arrive in any order.
    static std::vector<FuzzTargetInfo> targets;
    return targets;
}

void PrepareFuzzing() {
    engine::Content::SetRoot(TIARA_CONTENT_DIR);
    engine::Log::SetEnabled(false);
}

} // namespace reliability
