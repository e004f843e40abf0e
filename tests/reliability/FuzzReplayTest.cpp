// Every kept input (tests/reliability/corpus/<target>/: what fuzzing found, and hand-made hostile
// files) and every real content file of a target's kind, run through the target in the ordinary
// sanitizer build. A fix for what a fuzzer found keeps its input here, so it stays fixed.

#include "tests/reliability/fuzz/FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "scene=content/scenes,prefab=content/prefabs,...": each target's folder of real content.
std::map<std::string, std::string> ContentSeeds() {
    std::map<std::string, std::string> seeds;
    std::stringstream all(TIARA_FUZZ_SEEDS);
    for (std::string entry; std::getline(all, entry, ',');) {
        const auto eq = entry.find('=');
        if (eq != std::string::npos && eq + 1 < entry.size())
            seeds[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return seeds;
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzReplay, EveryKeptInputAndEveryContentFileRunsCleanThroughItsTarget) {
    reliability::PrepareFuzzing();
    const auto seeds = ContentSeeds();
    std::size_t total = 0;
    for (const reliability::FuzzTargetInfo& target : reliability::FuzzTargets()) {
        std::vector<fs::path> inputs = FilesBelow(fs::path(TIARA_KEPT_CORPUS) / target.name);
        const std::size_t kept = inputs.size();
        if (auto seed = seeds.find(target.name); seed != seeds.end()) {
            auto content = FilesBelow(fs::path(TIARA_SOURCE_DIR) / seed->second);
            inputs.insert(inputs.end(), content.begin(), content.end());
        }
        EXPECT_GT(kept, 0u) << target.name << " has no kept inputs in corpus/" << target.name;
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.string());
            std::ifstream in(input, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        }
        std::cout << "fuzz replay: " << target.name << ": " << kept << " kept inputs, "
                  << inputs.size() - kept << " content files\n";
        total += inputs.size();
    }
    std::cout << "fuzz replay: " << reliability::FuzzTargets().size() << " targets, " << total << " inputs\n";
    RecordProperty("inputs", static_cast<int>(total));
}

} // namespace
