// Particle effect files: parsed, then every emitter's curves read across a particle's life.
#include "engine/fx/EffectDefinition.h"
#include "engine/scene/ContentJson.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

#include <limits>

TIARA_FUZZ_TARGET(effect) {
    engine::ContentJsonFault fault;
    const auto doc = engine::ContentJson::Parse(reliability::AsText(data, size), fault);
    // Text that is not valid content JSON is an expected outcome, so it ends the run as a pass.
    if (!doc) return 0;
    std::vector<std::string> faults;
    const auto effect = engine::EffectDefinition::Parse(*doc, "fuzz.fx.json", faults);
    if (!effect) return 0;
    // Covers both ends of the life, points between, and NaN, which fails every ordered comparison
    // and so can slip past range checks or clamps.
    for (const engine::EmitterDefinition& e : effect->emitters)
        for (float f : {0.0f, 0.25f, 0.5f, 1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            (void)e.SizeAt(f);
            (void)e.ColorAt(f);
        }
    return 0;
}
