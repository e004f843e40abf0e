// --check-scenes on a content folder of the test's own: every load fault, and a root laid out as UI
// without the canvas it would be measured against.
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes two scenes with one fault each and checks that CheckContent returns their number and
// prints a line for each.
TEST(CheckScenes, ReportsARootWithARectangleButNoCanvas) {
    const fs::path saved = engine::Content::Root();
    // The process id keeps the folders of test processes running at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("tiara-check-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    // Panel is the one fault here: the first root carries a Canvas component itself, and World has
    // a plain position instead of a rectangle.
    std::ofstream(root / "scenes/Loose.scene.json") << R"({"roots": [
        {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}]},
        {"name": "Panel", "rect": {"size": [400000, 300]}},
        {"name": "World", "position": [1, 2]}]})";
    // 1e999 is well-formed JSON but lies beyond the range of a double, which ends near 1.8e308.
    std::ofstream(root / "scenes/Huge.scene.json")
        << R"({"roots": [{"name": "Far", "position": [1e999, 0]}]})";
    engine::Content::SetRoot(root);
    engine::Log::SetConsoleEnabled(false);

    testing::internal::CaptureStdout();
    const int faults = app::GameApp::CheckContent();
    const std::string out = testing::internal::GetCapturedStdout();

    // Console logging and the content root are process-wide, so both are put back before the
    // checks; later tests would otherwise inherit them.
    engine::Log::SetConsoleEnabled(true);
    engine::Content::SetRoot(saved);
    fs::remove_all(root);
    EXPECT_EQ(faults, 2) << out;
    EXPECT_NE(
        out.find(
            "scenes/Loose.scene.json: Panel: a root with a rectangle needs a Canvas to be drawn against"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("scenes/Huge.scene.json: roots[0].position[0]: the number 1e999 is too large"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("2 scenes checked, 2 faults"), std::string::npos) << out;
}

} // namespace
