// Animation controller files: parsed, then every track sampled where a running animator would
// sample it, and where a runaway one might.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/ContentJson.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

#include <limits>

TIARA_FUZZ_TARGET(animation) {
    engine::ContentJsonFault fault;
    const auto doc = engine::ContentJson::Parse(reliability::AsText(data, size), fault);
    if (!doc) return 0;
    std::vector<std::string> faults;
    const auto controller = engine::AnimatorController::Parse(*doc, "fuzz.controller.json", faults);
    if (!controller) return 0;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const engine::AnimationClip& clip : controller->clips)
        for (const engine::AnimTrack& track : clip.tracks)
            for (float t : {0.0f, clip.length * 0.5f, clip.length, -1.0f, kNaN, kInf, -kInf})
                (void)track.Sample(t);
    return 0;
}
