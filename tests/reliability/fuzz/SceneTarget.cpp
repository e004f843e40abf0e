// Scene files: parsed, built into a tree with every component's fields read, and torn down.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/SceneFile.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

TIARA_FUZZ_TARGET(scene) {
    engine::ContentJsonFault fault;
    const auto doc = engine::ContentJson::Parse(reliability::AsText(data, size), fault);
    if (!doc) return 0;
    engine::LoadReport report;
    const auto scene = engine::SceneFile::FromJson(*doc, "fuzz.scene.json", "Fuzz", report);
    return 0;
}
