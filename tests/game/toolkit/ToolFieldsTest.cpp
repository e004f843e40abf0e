// What a scene file can say about a tool, and what it is told when it says it wrong.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneFile.h"
#include "game/toolkit/ItemDrag.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

// Puts each fault on its own line and gives an empty string for a report without faults. The tests
// print it when a check fails, and the second one also searches it for expected messages.
std::string Faults(const engine::LoadReport& report) {
    std::string all;
    for (const auto& f : report.faults)
        all += f + "\n";
    return all;
}

// Loads a scene from inline JSON and reads the parsed fields back from the components. Box and
// Round carry different collider types, yet both resolve as entries of the same targets list, in
// the order they were written.
TEST(ToolFields, AScaleIsThreeNumbersOrTwoAndTheTargetsAreAreasOfEitherShape) {
    engine::Engine e;
    const auto doc = nlohmann::json::parse(R"({"roots": [{"name": "Canvas", "children": [
        {"name": "Box", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Round", "components": [{"type": "CircleCollider2D"}]},
        {"name": "Tool", "components": [{"type": "ItemDrag", "scaleVector": [1.2, 1.3, 1],
         "rotationVector": [0, 0, 30], "targets": ["Canvas/Box", "Canvas/Round"]}]},
        {"name": "Flat", "components": [{"type": "ItemDrag", "scaleVector": [2, 3]}]}]}]})");
    engine::LoadReport report;
    auto scene = engine::SceneFile::FromJson(doc, "tools.scene.json", "Tools", report);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(report.Ok()) << Faults(report);
    auto* tool = scene->Roots()[0]->Find("Tool")->GetComponent<ItemDrag>();
    EXPECT_EQ(tool->scaleVector, (Vec3{1.2f, 1.3f, 1}));
    EXPECT_EQ(tool->rotationVector.z, 30);
    ASSERT_EQ(tool->targets.size(), 2u);
    EXPECT_EQ(tool->targets[1]->GetNode()->Name(), "Round");
    // Two numbers fill x and y and leave z at 0, so [2, 3] becomes {2, 3, 0}.
    EXPECT_EQ(scene->Roots()[0]->Find("Flat")->GetComponent<ItemDrag>()->scaleVector, (Vec3{2, 3, 0}));
}

// One tool carries three bad values at once: a one-number vector, a target node without a collider
// and text in targetsToBeDone. All three must be reported from a single load.
TEST(ToolFields, FaultsNameTheNodeAndTheField) {
    engine::Engine e;
    const auto doc = nlohmann::json::parse(R"({"roots": [{"name": "Canvas", "children": [
        {"name": "Plain"},
        {"name": "Tool", "components": [{"type": "ItemDrag", "scaleVector": [1], "targets": ["Canvas/Plain"],
         "targetsToBeDone": "three"}]}]}]})");
    engine::LoadReport report;
    auto scene = engine::SceneFile::FromJson(doc, "tools.scene.json", "Tools", report);
    // Faults in fields don't stop the load: the scene still comes back, with the complaints in the
    // report.
    ASSERT_TRUE(scene);
    const std::string faults = Faults(report);
    EXPECT_NE(
        faults.find("Canvas/Tool: ItemDrag.scaleVector: expected a vector [x, y, z], found a list of 1"),
        std::string::npos)
        << faults;
    EXPECT_NE(faults.find("node Canvas/Plain has no Collider2D"), std::string::npos) << faults;
    EXPECT_NE(faults.find("ItemDrag.targetsToBeDone"), std::string::npos) << faults;
    auto* tool = scene->Roots()[0]->Find("Tool")->GetComponent<ItemDrag>();
    // The rejected list [1] must not be written in part; the field still reads {1, 1, 1}
    // afterwards.
    EXPECT_EQ(tool->scaleVector, (Vec3{1, 1, 1})) << "a safe value stays";
}

} // namespace
} // namespace game
