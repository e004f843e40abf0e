// Prefab files: parsed, built into a detached tree, copied as an instance would be, torn down.
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/SceneFile.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

TIARA_FUZZ_TARGET(prefab) {
    engine::ContentJsonFault fault;
    const auto doc = engine::ContentJson::Parse(reliability::AsText(data, size), fault);
    if (!doc) return 0;
    engine::LoadReport report;
    const auto root = engine::SceneFile::PrefabFromJson(*doc, "fuzz.prefab.json", report);
    if (root) {
        // Instances are copies of the template: the copy walks the same tree again.
        const auto copy = engine::CloneTree(*root);
    }
    return 0;
}
