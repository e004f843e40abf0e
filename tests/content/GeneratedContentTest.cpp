// Scenes and prefabs written by a generator say so ("generatedBy"), and the script they name is in
// the repository, so whoever changes one knows to change and rerun the script instead.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(GeneratedContent, NamesAScriptThatExists) {
    const fs::path content(TIARA_CONTENT_DIR);
    const fs::path repository = content.parent_path();
    int generated = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        const std::string name = entry.path().filename().string();
        const bool scene = name.ends_with(".scene.json"), prefab = name.ends_with(".prefab.json");
        if (!entry.is_regular_file() || !(scene || prefab)) continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        const auto by = doc.find("generatedBy");
        if (by == doc.end()) continue; // authored by hand (the widget gallery)
        ++generated;
        ASSERT_TRUE(by->is_string()) << entry.path();
        const fs::path script = repository / by->get<std::string>();
        EXPECT_TRUE(fs::is_regular_file(script))
            << fs::relative(entry.path(), repository) << " names " << by->get<std::string>()
            << ", which is not in the repository";
    }
    EXPECT_GT(generated, 0) << "the shipped scenes come from tools/content";
}

} // namespace
